#pragma once
// "Simulation Data": the tool table of machine type 1 per turret position. Commands
// "Edit Tool Bits" (the window opens "Tool Bits From Machine", then calls
// reloadToolBits) and OkCommand.

#include <string>
#include <vector>

#include "base/FormModel.h"
#include "datapage/SimulationData.h"

namespace lathpad {

inline constexpr int SimListedPositions = 40;  // T10..T49

class SimForm : public FormModel {
  public:
    // Keys of the window's controls: the lists of the position (T10..T49), its holder
    // and its two tool bits, the holder's side, and each bit's hand and X and Z
    // positions.
    static constexpr const char* PositionList = "Combo1";
    static constexpr const char* HolderList = "Combo2";
    static constexpr const char* FirstBitList = "Combo3";
    static constexpr const char* SecondBitList = "Combo4";
    static constexpr const char* HolderSideField = "Text1(2)";
    static constexpr const char* FirstBitHandField = "Text1(4)";
    static constexpr const char* FirstBitXField = "Text1(5)";
    static constexpr const char* FirstBitZField = "Text1(6)";
    static constexpr const char* SecondBitHandField = "Text1(8)";
    static constexpr const char* SecondBitXField = "Text1(9)";
    static constexpr const char* SecondBitZField = "Text1(10)";
    static constexpr const char* OkCommand = "CSCmd1";

    // The table of a document (none: an empty table); data files from the program
    // folder, units from the context.
    SimForm(Ui& ui, FormContext context, SimTable table = {});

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

    std::vector<std::string> commands() const override { return {"Edit Tool Bits", OkCommand}; }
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
