#pragma once
// "Cut Off Chamfer-Rad": code that lets the cut-off tool chamfer the back edge of the
// part before parting it off. Fields by symbol: S stock diameter, T turned diameter,
// A chamfer angle, L chamfer length, D chamfer diameter, R nose radius, P approach
// distance. CSCmd1 makes the code (for the clipboard), CSCmd2 closes.

#include <string>

#include "base/FormModel.h"
#include "datapage/DataPage.h"
#include "machine/PathPanes.h"

namespace lathpad {

inline constexpr const char* PasteCodeMessage = "Press  Ctrl-V  to paste code into your program.";
inline constexpr const char* ChamferAngleMessage =
    "The chamfer angle must be more than 0 and less than 90 degrees.";

class CutCham : public FormModel {
  public:
    // Without a document: the stock diameter field starts from the shared data page values.
    CutCham(Ui& ui, FormContext context, DataPageShared& dataPage);
    // Reads the data page of the active document into `dataPage` first (machine type
    // and units from the context).
    CutCham(Ui& ui, FormContext context, DataPageShared& dataPage, const Panes& document);

    bool closed() const { return closed_; }
    std::vector<std::string> commands() const override { return {"CSCmd1", "CSCmd2"}; }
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
