#pragma once
// The "Machining Data Information" dialog without its widgets: sixteen value fields,
// OK, Cancel, and for machine type 5 the "&Rom Version" menu. On OK the data page
// pane is rebuilt.

#include <optional>
#include <string>
#include <vector>

#include "base/FormModel.h"
#include "datapage/DataPage.h"
#include "machine/PathPanes.h"

namespace lathpad {

inline constexpr const char* DataPageHelpLine = "Press TAB to move around or OK to continue.";
inline constexpr const char* RomVersionNote =
    "Press Alt  then Enter to change the machine Rom Version. Each one will save the data page "
    "data to "
    "the program with a different format. Older machines and new machines are different! To save "
    "as "
    "default use   LATHPAD/RV=115  when starting the software. Also for RV115 turn on Bit Sel 7 "
    "bit 7.";

class DataPageForm : public FormModel {
  public:
    // The data page of a document's panes (none: a new, empty document) of the context's
    // machine type and units. What is read and edited goes into `shared`.
    DataPageForm(Ui& ui, FormContext context, DataPageShared& shared, Panes panes = {});

    // Keys of the window's controls: value field k is FieldKey(k - 1), "Text(0)" to
    // "Text(15)".
    static std::string FieldKey(int index) { return "Text(" + std::to_string(index) + ")"; }
    static constexpr const char* OkCommand = "CSCmd1";
    static constexpr const char* CancelCommand = "CSCmd2";
    // The ROM version menu items of machine type 5 and the versions they choose.
    static const std::vector<std::pair<std::string, int>>& RomVersionItems();

    bool hasDataPage() const { return layout_.has_value(); }
    int fieldCount() const { return layout_ ? layout_->fieldCount() : 0; }
    std::string label(int index) const;
    const std::string& caption() const { return caption_; }
    bool hasRomVersionMenu() const { return machineType_ == 5; }

    bool accepted() const { return accepted_; }
    bool closed() const { return closed_; }
    const Panes& panes() const { return panes_; }

    std::vector<std::string> commands() const override;
    // The program text after OK; empty before.
    std::string output() const override;

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    void close(bool ok);
    std::vector<std::string> valuesInCncForm() const;

    DataPageShared& shared_;
    Panes panes_;
    int machineType_;
    bool metric_;
    std::optional<DataPageLayout> layout_;
    DataPageBlock block_;
    std::string caption_;
    bool accepted_ = false;
    bool closed_ = false;
};

}  // namespace lathpad
