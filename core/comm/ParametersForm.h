#pragma once
// The communication parameters dialog: shows and saves the machine parameters of the
// working folder (LATHPAD.PRM). For a machine of type "Other" it can derive the
// transfer sequences from a sample the control sends (examine mode of the
// communication window, then ExaminePositionsForm to point at the program's first and
// last character).

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/FormModel.h"
#include "comm/PortDeviceChoice.h"
#include "machine/MachineSettings.h"
#include "machine/MachineTypes.h"

namespace lathpad {

class SettingsStore;

// The sequences a sample transfer shows, in the ASCII code list notation.
struct ExamineFields {
    std::string startSeq;
    std::string startChar;
    std::string endChar;
    std::string eolSeq;
};
// `firstPos`: 1-based position of the program's first character; `lastPos`: of the
// end character.
ExamineFields DeriveExamineFields(std::string_view received, std::size_t firstPos,
                                  std::size_t lastPos);

struct ExaminePositions {
    std::size_t first = 0;  // 0: not chosen
    std::size_t last = 0;
};

class ParametersForm : public FormModel {
  public:
    // Keys of the window's controls: the lists (position = the record's value - 1,
    // handshake from 0), the units and the view choice, and the sequence fields in
    // the ASCII code list notation.
    static constexpr const char* BaudList = "cBaud";
    static constexpr const char* DataBitsList = "cDataBits";
    static constexpr const char* StopBitsList = "cStopBits";
    static constexpr const char* ParityList = "cParity";
    static constexpr const char* PortList = "cCommPort";
    static constexpr const char* HandshakeList = "cHand";
    static constexpr const char* MachineTypeList = "cMachName";
    static constexpr const char* UnitsChoice = "INCHMM";  // 0 inch, 1 metric
    static constexpr const char* ViewDataBox = "Check1";  // 1: the transfer shows the data
    static constexpr const char* StartSequenceField = "Text1";
    static constexpr const char* StartCharField = "Text2";
    static constexpr const char* EndCharField = "Text3";
    static constexpr const char* LineEndSequenceField = "Text4";
    static constexpr const char* DwellField = "Text5";  // milliseconds after each character
    // The device of the chosen port number, stored with the parameters on Save.
    static constexpr const char* PortDeviceField = "PortDevice";

    struct Hooks {
        // Opens the machine folder chooser; the folder chosen, nullopt when cancelled.
        // Empty: a file chooser titled "Choose a Folder..." stands in.
        std::function<std::optional<std::string>()> chooseFolder;
        // Runs the communication window in examine mode with these settings; returns
        // everything received. Empty: nothing is received.
        std::function<std::string(const MachineSettings&)> examine;
        // Lets the user point at the first and last character of the sample. Empty: no positions
        // are chosen.
        std::function<ExaminePositions(const std::string&)> pickPositions;
        // Lists the serial devices to offer. Empty: those of this computer.
        PortDeviceChoice::Lister listDevices;
    };

    // The parameters of `workingFolder`; `lastLoaded` is the record a folder without a
    // parameter file gets.
    ParametersForm(Ui& ui, FormContext context, SettingsStore& store,
                   const std::string& workingFolder, const MachineSettings& lastLoaded,
                   Hooks hooks = {});

    std::vector<std::string> commands() const override;
    // The entries of a list (option group); position = option value, -1 = none.
    std::vector<std::string> listItems(const std::string& group) const override;

    const std::string& caption() const { return caption_; }
    // The folder shown (the working folder, or the one ChDir chose) with a trailing
    // separator, and its parameters: as loaded, as examined, or as saved.
    const std::string& folder() const { return folder_; }
    const MachineSettings& settings() const { return settings_; }
    bool otherMachineButtonsVisible() const {
        return option(MachineTypeList) + 1 == OtherMachineType;
    }
    bool checkCableTicked() const { return checkCable_; }
    // The devices offered for the chosen port number.
    const PortDeviceChoice& portDevices() const { return devices_; }
    bool closed() const { return closed_; }
    // The examine flow asks for the focus on "Save" when it filled the fields.
    bool saveFocusRequested() const { return saveFocus_; }
    std::string output() const override { return written_; }

  protected:
    void onOption(const std::string& group) override;
    void onCommand(const std::string& command) override;

  private:
    void showParameters(const std::string& folder);
    void proposeSequences();
    MachineSettings choices(std::optional<std::int32_t> dwell) const;
    void save();
    void setMachineName();
    void setMaxPorts();
    void toggleCheckCable();
    void examineFile();
    void selectFromRecord(const std::string& group, int value);
    void showPortDevice();

    SettingsStore& store_;
    Hooks hooks_;
    PortDeviceChoice devices_;
    MachineSettings lastLoaded_;
    std::string folder_;
    MachineSettings settings_;
    std::string caption_;
    int numOfPorts_ = 4;
    bool checkCable_ = false;
    bool closed_ = false;
    bool saveFocus_ = false;
    std::string written_;
};

}  // namespace lathpad
