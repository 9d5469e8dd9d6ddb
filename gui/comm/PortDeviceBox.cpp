#include "comm/PortDeviceBox.h"

#include "app/QtUi.h"
#include "comm/PortDeviceChoice.h"

namespace lathpad {

PortDeviceBox::PortDeviceBox(QWidget* parent) : QComboBox(parent) {
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
}

void PortDeviceBox::showChoice(const PortDeviceChoice& choice, const std::string& device) {
    clear();
    for (const SerialDevice& d : choice.devices()) addItem(ToQt(DeviceListText(d)), ToQt(d.path));
    int index = choice.indexOf(device);
    setCurrentIndex(index);
    if (index < 0) setEditText(ToQt(device));
}

std::string PortDeviceBox::device() const {
    // An entry shows more than its path; the text matches it only when it was picked.
    int index = findText(currentText());
    return FromQt(index >= 0 ? itemData(index).toString() : currentText().trimmed());
}

}  // namespace lathpad
