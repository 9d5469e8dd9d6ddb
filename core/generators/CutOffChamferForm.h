#pragma once
// "Cut Off Chamfer-Rad": code that lets the cut-off tool chamfer the back edge of the
// part before parting it off.

#include <string>

#include "base/FormModel.h"
#include "datapage/DataPage.h"
#include "machine/PathPanes.h"

namespace lathpad {

inline constexpr const char* PasteCodeMessage = "Press  Ctrl-V  to paste code into your program.";
inline constexpr const char* ChamferAngleMessage =
    "The chamfer angle must be more than 0 and less than 90 degrees.";

class CutOffChamferForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* StockDiameterField = "S";
    static constexpr const char* TurnedDiameterField = "T";
    static constexpr const char* ChamferAngleField = "A";
    static constexpr const char* ChamferLengthField = "L";
    static constexpr const char* ChamferDiameterField = "D";
    static constexpr const char* NoseRadiusField = "R";
    static constexpr const char* ApproachField = "P";         // approach distance on X
    static constexpr const char* MakeCodeCommand = "CSCmd1";  // code for the clipboard
    static constexpr const char* CloseCommand = "CSCmd2";

    // Without a document: the stock diameter field starts from the shared data page values.
    CutOffChamferForm(Ui& ui, FormContext context, DataPageShared& dataPage);
    // Reads the data page of the active document into `dataPage` first (machine type
    // and units from the context).
    CutOffChamferForm(Ui& ui, FormContext context, DataPageShared& dataPage, const Panes& document);

    bool closed() const { return closed_; }
    std::vector<std::string> commands() const override { return {MakeCodeCommand, CloseCommand}; }
    std::string output() const override { return code_; }

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    void addFields();
    double value(const std::string& key) const;
    void makeCode();

    DataPageShared& dataPage_;
    std::string code_;
    bool closed_ = false;
};

}  // namespace lathpad
