#pragma once
// The device behind a numbered port, as the parameters and switchbox dialogs show it:
// a list of this computer's serial devices with their description and maker, in
// which any other path may be typed (a udev or socat link).

#include <QComboBox>
#include <string>

namespace lathpad {

class PortDeviceChoice;

class PortDeviceBox : public QComboBox {
    Q_OBJECT
  public:
    explicit PortDeviceBox(QWidget* parent = nullptr);

    // Lists the devices of `choice` and shows `device`.
    void showChoice(const PortDeviceChoice& choice, const std::string& device);
    // The device path picked from the list or typed.
    std::string device() const;
};

}  // namespace lathpad
