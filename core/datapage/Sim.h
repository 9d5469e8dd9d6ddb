#pragma once
// "Simulation Data": the tool table of machine type 1 per turret position. Option
// groups Combo1 (position T10..T49), Combo2 (holder), Combo3 and Combo4 (tool bits
// 1 and 2); fields Text1(2) holder side, Text1(4)/Text1(8) bit hands, Text1(5),
// Text1(6), Text1(9), Text1(10) the X and Z positions; commands "Edit Tool Bits"
// (the window opens "Tool Bits From Machine", then calls reloadToolBits) and CSCmd1.

#include <string>
#include <vector>

#include "base/FormModel.h"
#include "datapage/SimulationData.h"

namespace lathpad {

inline constexpr int SimListedPositions = 40;  // T10..T49

class Sim : public FormModel {
  public:
    // The table of a document (none: an empty table); data files from the program
    // folder, units from the context.
    Sim(Ui& ui, FormContext context, SimTable table = {});

    const std::vector<std::string>& holders() const { return holders_; }
    const std::vector<std::string>& toolBits() const { return toolBits_; }
    bool dataFilesRead() const { return holdersRead_ && toolBitsRead_; }
    // Reports missing data files when the position list is entered; false when the
    // window must close.
    bool checkDataFiles();
    void reloadToolBits();

    bool accepted() const { return accepted_; }
    // The table with the positions in stored form (after OK).
    const SimTable& table() const { return table_; }
    // The entry of the chosen position, as the window holds it.
    const std::string& currentEntry() const;

    std::vector<std::string> commands() const override { return {"Edit Tool Bits", "CSCmd1"}; }
    // The $3 pane text after OK when both data files were read; else empty.
    std::string output() const override;

  protected:
    void onLeave(const std::string& key) override;
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    std::vector<std::string> loadList(const std::string& name, bool& read);
    void showEntry();
    std::string& entry();
    void markPosition();

    SimTable table_;
    bool metric_;
    std::vector<std::string> holders_, toolBits_;
    bool holdersRead_ = false, toolBitsRead_ = false;
    bool accepted_ = false;
};

}  // namespace lathpad
