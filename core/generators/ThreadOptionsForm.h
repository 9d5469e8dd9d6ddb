#pragma once
// "G76 Thread Options": the five G76 cycle options of THREAD.TXT. However the window
// closes, the options go back into the file, in place of its options line.

#include <array>
#include <string>

#include "base/Disk.h"
#include "base/FormModel.h"
#include "generators/ThreadTable.h"

namespace lathpad {

class ThreadOptionsForm : public FormModel {
  public:
    // Keys of the window's controls: finish passes, pullout, infeed angle, clamp value,
    // amount of the last pass.
    static constexpr std::array<const char*, 5> OptionFields = {
        "thdTextOpt(0)", "thdTextOpt(1)", "thdTextOpt(2)", "thdTextOpt(3)", "thdTextOpt(4)"};
    static constexpr std::array<const char*, 5> Captions = {
        "# of &Finish passes (?\?)=", "% of pitch for &Pullout  (?\?)=", "&Infeed angle (?\?)=",
        "&Clamp value for cutting=", "Amount of &Last pass="};
    static constexpr const char* OkCommand = "CSCmd1";

    // The options shared with the threading window, which read them from the file.
    ThreadOptionsForm(Ui& ui, FormContext context, G76Options& shared, Disk& disk = SystemDisk());
    // On its own: the options are read from THREAD.TXT first.
    ThreadOptionsForm(Ui& ui, FormContext context, Disk& disk = SystemDisk());

    std::string caption() const;
    // The window closes (OK or its close box): the options are saved.
    void close();
    bool closed() const { return closed_; }

    std::vector<std::string> commands() const override { return {OkCommand}; }
    // The text of THREAD.TXT as written; empty when nothing was written.
    std::string output() const override { return written_; }

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    void save();

    G76Options own_;
    G76Options& shared_;
    Disk& disk_;
    bool closed_ = false;
    std::string written_;
};

}  // namespace lathpad
