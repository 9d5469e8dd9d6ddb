#pragma once
// "Thread Programming": a short block of threading or tapping code for the clipboard.
// Five kinds of code (G76 cycle, G92 passes from THREAD.TXT, tap or die with G32, cross
// and face tapping with a live tool), the common thread types of THREAD.TXT, pipe
// thread start diameters and tapers, and the spindle and live-tool words of the
// machine type, path and turret.

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "base/FormModel.h"
#include "generators/ThreadTable.h"

namespace lathpad {

inline constexpr const char* ThreadPasteMessage =
    "Press  Ctrl-V  to paste thread info into your program.";
inline constexpr const char* NonCommonThread = "Non Common";

class ThreadingForm : public FormModel {
  public:
    // Keys of the window's controls.
    static constexpr const char* DiameterField = "thdText(0)";  // OD, or start X for live taps
    static constexpr const char* StartZField = "thdText(1)";
    static constexpr const char* EndZField = "thdText(2)";  // end Z, or length of thread
    static constexpr const char* RpmField = "thdText(3)";
    static constexpr const char* TaperAngleField = "thdText(4)";
    static constexpr const char* TaperAmountField = "thdText(5)";
    static constexpr const char* FeedField = "thdText(6)";  // lead, or threads per inch
    static constexpr const char* ThreadingType = "Option1";
    static constexpr const char* ThreadSide = "Option2";  // 0 external, 1 internal
    static constexpr const char* TapFeed = "Option3";     // 0 G99 per revolution, 1 G98 per minute
    static constexpr const char* TurretChoice = "Option4";  // Turret #1, Turret #2, QX-05/13
    static constexpr const char* TaperCheck = "Check1";     // 0 or 1
    static constexpr const char* ThreadList = "Combo1";     // 0 "Non Common", then the file's
    static constexpr const char* OkCommand = "CSCmd1";
    static constexpr const char* CloseCommand = "CSCmd2";

    enum Kind { G76 = 0, G92 = 1, TapDie = 2, CrossTap = 3, FaceTapLive = 4 };
    static constexpr int FieldCount = 7;

    static constexpr const char* HelpText =
        "Press TAB to move around and the ARROW keys to choose options. Press OK to continue. "
        "You can edit the file THREAD.TXT  to add any different thread types you would like.";

    ThreadingForm(Ui& ui, FormContext context);

    // Each time the window becomes active: units, the thread list and the G76 options
    // from THREAD.TXT, the turret choices of the machine type.
    void activate();

    std::string caption() const;
    const std::string& fieldCaption(int index) const { return captions_[index]; }
    std::vector<std::string> threadNames() const;
    bool showsSideGroup() const { return kind() == G76 || kind() == G92; }
    bool showsTaper() const { return showsSideGroup(); }
    bool showsTapFeedGroup() const { return kind() == TapDie; }
    bool showsTurretGroup() const { return kind() == CrossTap || kind() == FaceTapLive; }
    // The TurretChoice entries this machine type offers.
    const std::vector<int>& turretChoices() const { return turrets_; }

    // The thread depth of the current lead (for G92 replaced by the type's last depth
    // when the code is made).
    double threadDepth() const { return depth_; }
    // The angle field was typed into: the taper amount follows it.
    void taperAngleChanged() { updateTaperAmount(); }

    G76Options& g76Options() { return options_; }
    bool hidden() const { return hidden_; }
    void show() { hidden_ = false; }
    // The control to focus after a refusal; empty when none.
    const std::string& focusRequest() const { return focus_; }
    const std::string& message() const { return message_; }

    std::vector<std::string> commands() const override { return {OkCommand, CloseCommand}; }
    // The code put on the clipboard by OK.
    std::string output() const override { return code_; }

  protected:
    void onLeave(const std::string& key) override;
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;
    void onContextChanged() override { activate(); }

  private:
    Kind kind() const { return static_cast<Kind>(option(ThreadingType)); }
    bool metric() const { return context().metric(); }
    bool external() const { return option(ThreadSide) == 0; }
    double value(const std::string& key) const { return readNumber(field(key)); }
    // For X, Z, depths and tapers; for leads and feeds.
    const char* positionPattern() const {
        return metric() ? "##.###;-##.###;0" : "#.####;-#.####;0";
    }
    const char* feedPattern() const { return metric() ? "###.####" : "##.#####"; }
    std::string position(double value) const;
    std::string feed(double value) const;

    void applyThreadingType();
    void chooseThreadType(int entry);
    void choosePipeThread(const ThreadType& type);
    void leaveFeed();
    void setTaperCheck(bool ticked);
    void updateTaperAmount();
    void makeCode();
    // Shows why the fields give no code; false when they do.
    bool refused(const ThreadType& thread);
    std::string rpmText() const;
    std::vector<std::string> cycleLines(const ThreadType& thread) const;
    std::vector<std::string> tapLines() const;
    std::optional<ThreadType> chosenTypeFromFile();
    std::string pipeTurnData(const ThreadType& type, std::string& message) const;

    std::vector<ThreadType> types_;
    G76Options options_;
    std::array<std::string, FieldCount> captions_;
    std::vector<int> turrets_;
    double depth_ = 0;
    double pipeSmallEnd_ = 0;  // E0, inches
    double pipeLargeEnd_ = 0;  // E1, inches
    bool hidden_ = false;
    std::string focus_;
    std::string message_;
    std::string code_;
};

}  // namespace lathpad
