#include "generators/TurnThreadForm.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "base/FileIO.h"
#include "base/Numbers.h"
#include "base/Paths.h"
#include "base/Text.h"
#include "calc/CalcCommon.h"

namespace lathpad {

namespace {

constexpr const char* kInitialTexts[TurnThreadForm::FieldCount] = {
    "",   "",    "",     "",     "", ".002", "",  ".5", "2000", "303",
    "15", "202", "4000", ".002", "", ".004", "1", "0",  "0",    "0"};
constexpr std::size_t kIniLimit = 64 * 1024;
// No program may be longer than this; more would mean lengths or passes gone wrong.
constexpr std::size_t kMaxCodeBytes = 1024000;
// Ends that fall this close to the end of the thread are the end of the thread.
constexpr double kSameZ = 1e-9;

constexpr const char* kIncrementTooSmall =
    "The Thd Increment must be at least one pitch: the segments would not move on.";
constexpr const char* kNoPassDepth =
    "First Pass or Min Pass must be more than 0: the passes would not go deeper.";
constexpr const char* kCodeTooLong =
    "The code would be longer than a program can be: check the lengths and the passes.";

std::string Num(double value) { return FormatCnc(value, "#.####;-#.####;0"); }

// The values of the fields that the code is made from.
struct TurnThreadJob {
    double D, d, p, H, P1, Pmin, A, I, alpha, T, St, n, Z0, e;
    std::string threadSpeed, threadTool, turnTool, turnSpeed;
    bool dwell;
};

class CodeWriter {
  public:
    explicit CodeWriter(const TurnThreadJob& job) : j_(job) {}

    // False when the code outgrew any program.
    bool write(std::string& code) {
        double start = j_.Z0, end = j_.Z0 + j_.I;
        for (int segment = 1;; ++segment) {
            if (end > j_.A - kSameZ) end = j_.A;
            const bool last = end == j_.A;
            turn(segment, start, end);
            if (!thread(segment, start, end, last)) return false;
            line("G0X" + Num(j_.St + .1) + "Z" + Num(start - 2 * j_.p) + "T0");
            line("");
            line("");
            if (last) break;
            start = end;
            end += j_.I;
        }
        code = std::move(code_);
        return true;
    }

  private:
    void line(const std::string& text) { code_ += text + std::string(CrLf); }
    bool tooLong() const { return code_.size() > kMaxCodeBytes; }

    void turn(int segment, double S, double E) {
        const double D = j_.D, St = j_.St, I = j_.I, T = j_.T;
        line("M3S" + j_.turnSpeed);
        line("T" + j_.turnTool + "(TURN-" + std::to_string(segment) + ")");
        if (S != 0 && segment == 1) {
            line("G0X" + Num(St + .1) + "Z" + Num(S - .05));
            line("G41G1X" + Num(D + .1) + "Z" + Num(S - .03) + "F" + Num(2 * T));
            line("X" + Num(D) + "Z" + Num(S - .02));
        } else if (S != 0) {
            line("G0X" + Num(St + .1) + "Z" + Num(S - .1 - I));
            line("G41G1X" + Num(D + .1) + "Z" + Num(S - .06 - I) + "F" + Num(2 * T));
            line("X" + Num(D) + "Z" + Num(S - .03 - I));
            line("Z" + Num(S - .03));
        } else {
            line("G0X" + Num(St + .1) + "Z" + Num(S - .1));
            line("G42G1X" + Num(St) + "Z" + Num(S) + "F" + Num(2 * T));
            line("X-.03");
            line("G41X" + Num(D) + "F" + Num(T) + ",C" + Num(j_.H));
        }
        line("Z" + Num(E) + "F" + Num(T));
        line("X" + Num(St) + "F" + Num(2 * T) + ",C.02");
        line("W.03");
        line("G40G0X" + Num(St + .1) + "W0T0");
        line("");
    }

    bool thread(int segment, double S, double E, bool last) {
        const double D = j_.D, d = j_.d, p = j_.p, P1 = j_.P1;
        const double R = p * std::tan(std::numbers::pi / 3);  // on the diameter
        const double B = (segment - 1) * j_.e;
        const double sinAlpha = std::sin(j_.alpha * std::numbers::pi / 180);
        double X = D - 2 * P1, cut = P1, passesAtMinor = 0;
        for (int pass = 1; passesAtMinor < j_.n + 1; ++pass) {
            if (pass > 1) {
                const double target = P1 * std::sqrt(pass);
                double step = target - cut;
                if (step < j_.Pmin) {
                    step = j_.Pmin;
                    cut += j_.Pmin;
                } else {
                    cut = target;
                }
                X -= 2 * step;
                if (X < d) X = d;
            }
            const double N = sinAlpha * (X - d) / 2;  // Z shift of the infeed angle
            if (pass == 1) {
                line("M3S" + j_.threadSpeed);
                line("T" + j_.threadTool + "(THREAD-" + std::to_string(segment) + ")");
                if (j_.dwell) line("G4U.5");
                line("G0X" + Num(j_.St + .1) + "Z" + Num(S - 2 * p));
            }
            line("X" + Num(X + R) + "Z" + Num(S - 2 * p - .01 - N + B));
            line("G32X" + Num(X) + "Z" + Num(S - p - .01 - N + B) + "F" + Num(p));
            if (!last) {
                line("Z" + Num(E - p / 2 - .01 - N + B));
                line("X" + Num(X + R) + "Z" + Num(E - .01 - N + B));
            } else {
                line("Z" + Num(E - .01 - N + B));
                line("X" + Num(X + 2 * p));
            }
            line("G0X" + Num(X + D - d + .1));
            line("Z" + Num(S - 2 * p));
            line("");
            if (X == d) ++passesAtMinor;
            if (tooLong()) return false;
        }
        return true;
    }

    const TurnThreadJob& j_;
    std::string code_;
};

}  // namespace

TurnThreadForm::TurnThreadForm(Ui& ui, FormContext formContext, Disk& disk)
    : FormModel(ui, std::move(formContext)), disk_(disk) {
    for (int i = 0; i < FieldCount; ++i) addField(Fields[i], kInitialTexts[i]);
    addField(CodeBox);
    load();
}

double TurnThreadForm::value(const char* key) const { return ReadEitherSeparator(field(key)); }

std::string TurnThreadForm::iniPath() const {
    return FindFileNoCase(context().AppFolder, TurnThreadIniName);
}

TurnThreadIni ParseTurnThreadIni(std::string_view bytes) {
    TurnThreadIni ini;
    for (std::string_view line : SplitLines(bytes)) {
        if (ini.texts.size() == TurnThreadForm::FieldCount) break;
        if (line.size() < 2 || line.front() != '"' || line.back() != '"') break;
        ini.texts.emplace_back(line.substr(1, line.size() - 2));
    }
    ini.complete = ini.texts.size() == TurnThreadForm::FieldCount;
    return ini;
}

std::string TurnThreadIniText(const std::vector<std::string>& texts) {
    std::string bytes;
    for (std::string text : texts) {
        std::replace_if(
            text.begin(), text.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
        bytes += "\"" + text + "\"" + std::string(CrLf);
    }
    return bytes;
}

void TurnThreadForm::load() {
    ReadFileResult read = ReadWholeFile(iniPath(), kIniLimit);
    if (read.status == ReadFileResult::Status::NotFound) return;
    const TurnThreadIni ini = ParseTurnThreadIni(read.bytes);
    for (std::size_t i = 0; i < ini.texts.size(); ++i) setField(Fields[i], ini.texts[i]);
    if (read.status != ReadFileResult::Status::Ok || !ini.complete)
        ui().inform("The file " + context().AppFolder + TurnThreadIniName + " is corrupt!",
                    ProgramTitle);
}

void TurnThreadForm::save() {
    std::vector<std::string> texts;
    for (const char* key : Fields) texts.push_back(field(key));
    if (!WriteFileAtomically(iniPath(), TurnThreadIniText(texts), disk_).ok())
        ui().inform("Problem saving " + context().AppFolder + TurnThreadIniName + " !",
                    ProgramTitle);
}

void TurnThreadForm::close() {
    if (closed_) return;
    closed_ = true;
    save();
}

void TurnThreadForm::roundIncrement() {
    const double p = value("p"), I = value("I");
    if (I > 0 && p > 0) setField("I", PlainNumber(std::floor(I / p + kSameZ) * p));
}

void TurnThreadForm::onLeave(const std::string& key) {
    if (key == CodeBox) return;
    if (value("p") > 1) setField("p", PlainNumber(1 / value("p")));
    roundIncrement();
}

void TurnThreadForm::calcMinor() {
    double p = value("p");
    if (p > 1) p = 1 / p;
    const double D = value("D"), h = 0.86603 * p;
    const double d = D - 2 * (0.875 * h - value("r"));
    const double H = (D - d) / 2;
    setField("p", FormatCnc(p, "#.####"));
    setField("d", FormatCnc(d, "#.####"));
    setField("H", FormatCnc(H, "#.####"));
    setField("P1", FormatCnc(0.25 * H, "#.####"));
}

void TurnThreadForm::createCode() {
    roundIncrement();
    setField("H", FormatCnc((value("D") - value("d")) / 2, "#.####"));
    const TurnThreadJob job{value("D"),
                            value("d"),
                            value("p"),
                            value("H"),
                            value("P1"),
                            value("Pmin"),
                            value("A"),
                            value("I"),
                            value("alpha"),
                            value("T"),
                            value("St"),
                            std::trunc(value("n")),
                            value("Z0"),
                            value("e"),
                            field("Text2(8)"),
                            field("Text2(9)"),
                            field("Text2(11)"),
                            field("Text2(12)"),
                            value("Text2(18)") != 0};
    const char* refusal = job.I <= 0                     ? kIncrementTooSmall
                          : job.P1 <= 0 && job.Pmin <= 0 ? kNoPassDepth
                                                         : nullptr;
    std::string code;
    if (!refusal && !CodeWriter(job).write(code)) refusal = kCodeTooLong;
    if (refusal) {
        ui().inform(refusal, "ERROR", Icon::Critical);
        return;
    }
    lengthLabel_ = "Text Len= " + std::to_string(code.size());
    setField(CodeBox, std::move(code));
}

void TurnThreadForm::onCommand(const std::string& command) {
    if (command == CreateCommand) createCode();
    if (command == MinorCommand) calcMinor();
    if (command == ClipboardCommand) {
        copied_ = true;
        ui().inform(TurnThreadPasteMessage, ProgramTitle);
        close();
    }
}

}  // namespace lathpad
