#pragma once
// The pictures of the nineteen toolbar buttons: flat line drawings (SVG resources)
// drawn in the palette's text colour with one blue accent, so that they read on light
// and dark themes alike; drawn again when the palette changes. The buttons' texts can
// be shown under the pictures (the toolbar's context menu), an option kept in the
// settings.

#include <QAction>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

class QToolBar;

namespace lathpad {

// The picture names of the buttons, in button order.
const QStringList& ToolbarPictureNames();
// The picture `name` drawn with `ink` for its lines; a null icon for an unknown name.
QIcon ToolbarPicture(const QString& name, const QColor& ink);

class ToolbarPictures : public QObject {
    Q_OBJECT
  public:
    // Puts the pictures on `buttons` (in button order) and the option in the context
    // menu of `toolbar`, which owns this object.
    ToolbarPictures(QToolBar* toolbar, QList<QAction*> buttons);

    // The option "Text Under Pictures"; turning it changes the toolbar and the setting.
    QAction* textUnderOption() const { return textUnder_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void paint();
    void applyTextUnder(bool on);

    QToolBar* toolbar_;
    QList<QAction*> buttons_;
    QAction* textUnder_;
};

}  // namespace lathpad
