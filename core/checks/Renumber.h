#pragma once
// Sequence numbers ("N" words) put on or taken off every line of a program path,
// keeping local sub-program calls (M98 H), GOTO, M99 P and the contour references
// P and Q of G70-G73 pointed at the same lines.

#include <functional>
#include <string>
#include <string_view>

#include "machine/PathPanes.h"

namespace lathpad {

// Increments run from 1 to the largest sequence number a control takes.
inline constexpr int MaxRenumberIncrement = 32767;

struct RenumberOptions {
    bool on = false;       // put numbers on; off takes them off
    int increment = 5;     // clamped to 1..MaxRenumberIncrement
    bool keepN999 = true;  // "Don't Change N999"
};

// Stage texts shown while a pane is processed ("Loading CNC Program", ...).
using RenumberProgress = std::function<void(const std::string&)>;

// One path's text renumbered. Every line of the result ends with CR LF; the lines
// from the first "$0" line on (the machining data page) are left as they are. The
// program header, path marks, tape marks ("%"), comment lines and blank lines get no
// number, and what looks like a reference in them is left as it is.
std::string RenumberPane(std::string_view text, const RenumberOptions& options,
                         const RenumberProgress& progress = {});

// The same handed to `put` a line at a time as it is made, for texts too large to hold
// twice.
void WriteRenumberedPane(std::string_view text, const RenumberOptions& options,
                         const std::function<void(std::string_view)>& put);

// Every non-empty pane renumbered on its own.
Panes RenumberPanes(const Panes& panes, const RenumberOptions& options,
                    const RenumberProgress& progress = {});

}  // namespace lathpad
