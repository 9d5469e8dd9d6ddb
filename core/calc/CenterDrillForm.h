#pragma once
// Centre drill depth: the chamfer diameter from the hole and chamfer amount (or back),
// and for every centre drill of CEN-INFO.TXT that can make the chamfer, the depth to
// drill it.
// output(): the table as drawn on the window.

#include <string>
#include <vector>

#include "calc/TypingForm.h"

namespace lathpad {

struct CenterDrill {
    std::string name;          // "Cen#"
    std::string body;          // "Body" diameter
    std::string pilotAngle;    // "Pilot-An", degrees
    std::string pilotDia;      // "Pilot-Dia"
    std::string pilotLen;      // "Pilot-Len"
    std::string chamferAngle;  // "Ch-An", degrees
};

// The records of CEN-INFO.TXT in the units of the machine: inch records are turned
// into millimetres on a metric machine and metric records into inches on an inch one.
std::vector<CenterDrill> ParseCenterDrills(std::string_view bytes, bool metric,
                                           char decimalSeparator);

// The depth to drill with `drill` for a chamfer of diameter `chamferDia`.
double CenterDrillDepth(const CenterDrill& drill, double chamferDia);

class CenterDrillForm : public TypingForm {
  public:
    // Keys of the window's controls.
    static constexpr const char* HoleDiameterField = "H";
    static constexpr const char* ChamferAmountField = "A";
    static constexpr const char* ChamferDiameterField = "C";
    static constexpr const char* CloseCommand = "CSCmd1";

    CenterDrillForm(Ui& ui, FormContext context);

    static constexpr const char* BaseCaption = "Center Drill Info.";
    static constexpr const char* Note = "To change the above data, edit the file  CEN-INFO.TXT";
    static constexpr const char* DataFileName = "CEN-INFO.TXT";
    static constexpr std::size_t MaxRecords = 51;

    // Re-applies the units of the active machine and reloads the data file.
    void activate();
    std::string caption() const;

    void keyReleased(const std::string& key) override;
    void closeWindow();

    const std::vector<CenterDrill>& drills() const { return drills_; }
    // The table: a header line and one line per record, text laid out in columns.
    std::vector<std::string> tableLines() const;

    std::vector<std::string> commands() const override { return {CloseCommand}; }
    std::string output() const override;

  private:
    void onCommand(const std::string& command) override;
    void write(const std::string& key, double v);
    // Reports the fitting drills and their depths in StatusInfo.
    void updateStatus();
    bool fits(const CenterDrill& drill) const;

    bool metric_ = false;
    std::vector<CenterDrill> drills_;
};

}  // namespace lathpad
