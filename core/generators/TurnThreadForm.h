#pragma once
// "Turn/Thread/Turn/Thread": a thread made in segments. Each segment turns a length of
// the stock to the major diameter and threads it with single G32 passes; a per-segment
// lead correction makes up for a measured lead error over the whole length. The
// twenty fields are kept in Turn-Thd.INI in the program folder.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "base/Disk.h"
#include "base/FormModel.h"

namespace lathpad {

inline constexpr const char* TurnThreadIniName = "Turn-Thd.INI";
inline constexpr const char* TurnThreadPasteMessage =
    "On a Fanuc you need the option 'Continuous Threading' to run this type of G32 command. On "
    "the Mitsubishi you can't be in 'Program Check', you need to run this iN 'Auto Cycle'. Also "
    "on the Mits the param #8053 is recommended to be 8D . Press Ctrl-V to paste this into your "
    "program.";

// Turn-Thd.INI: one text a line in double quotes, field 0 first. `texts` holds the
// texts up to the first line that is none; `complete` when every field was read.
struct TurnThreadIni {
    std::vector<std::string> texts;
    bool complete = false;
};
TurnThreadIni ParseTurnThreadIni(std::string_view bytes);
// The file's text; a line break inside a text is written as a blank, so that the file
// reads back.
std::string TurnThreadIniText(const std::vector<std::string>& texts);

class TurnThreadForm : public FormModel {
  public:
    static constexpr int FieldCount = 20;
    // Keys of the twenty fields in the order of the window (and of Turn-Thd.INI).
    static constexpr std::array<const char*, FieldCount> Fields = {
        "D",     "d",         "p",         "H", "P1", "Pmin", "A", "I",  "Text2(8)",  "Text2(9)",
        "alpha", "Text2(11)", "Text2(12)", "T", "St", "r",    "n", "Z0", "Text2(18)", "e"};
    static constexpr std::array<const char*, FieldCount> Captions = {
        "Major Diam",        "Minor Diam.",        "Pitch -IPR/TPI",     "Thd Height rad",
        "First Pass",        "Min Pass",           "Overall Thd Length", "Thd Increment",
        "Thd RPM   (M3S_)",  "Thd Tool/offset",    "Thd infeed angle",   "Turn Tool/offset",
        "Turn RPM   (M3S_)", "Turn Feed",          "Stock Size",         "Thd tool radius",
        "Thd Spring Passes", "Thread Start Z pos", "Spl Dwell",          "Inc lead err"};
    static constexpr const char* CodeBox = "Text1";
    static constexpr const char* CreateCommand = "Create Code";
    static constexpr const char* MinorCommand = "Calc Thd Minor";
    static constexpr const char* ClipboardCommand = "Add to Clipboard / Exit";
    static constexpr const char* Note =
        "If the measurment from 1st thread to last thread is off a little, take the total error "
        "and divide it by the number of segments used and enter it into 'Inc lead error' . "
        "Example 1/4-20=.05 3\"=1.500 and 5 segments measure 1.501  set -.0002";

    // Fills the fields from Turn-Thd.INI when the program folder has one.
    TurnThreadForm(Ui& ui, FormContext context, Disk& disk = SystemDisk());

    // The window closes, by "Add to Clipboard / Exit" or otherwise: the fields go to
    // Turn-Thd.INI.
    void close();
    bool closed() const { return closed_; }
    bool copiedToClipboard() const { return copied_; }
    // "Text Len= " and the length of the code made.
    const std::string& lengthLabel() const { return lengthLabel_; }

    std::vector<std::string> commands() const override {
        return {CreateCommand, MinorCommand, ClipboardCommand};
    }
    // The code box: what goes to the clipboard.
    std::string output() const override { return field(CodeBox); }

  protected:
    void onLeave(const std::string& key) override;
    void onCommand(const std::string& command) override;

  private:
    double value(const char* key) const;
    std::string iniPath() const;
    void load();
    void save();
    void roundIncrement();
    void calcMinor();
    void createCode();

    Disk& disk_;
    bool closed_ = false;
    bool copied_ = false;
    std::string lengthLabel_;
};

}  // namespace lathpad
