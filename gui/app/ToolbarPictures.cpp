#include "app/ToolbarPictures.h"

#include <QEvent>
#include <QFile>
#include <QMenu>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolBar>
#include <cstdlib>

#include "app/QtSettingsStore.h"
#include "base/Settings.h"

namespace lathpad {

namespace {

constexpr int kPictureSize = 24;

}  // namespace

const QStringList& ToolbarPictureNames() {
    static const QStringList names = {
        "new", "open", "save", "print", "cut",    "copy",   "paste", "comm",     "calc", "cdrill",
        "rad", "sfm",  "tap",  "trig",  "thread", "groove", "help",  "datapage", "sim"};
    return names;
}

QIcon ToolbarPicture(const QString& name, const QColor& ink) {
    QFile file(":/icons/" + name + ".svg");
    if (!file.open(QIODevice::ReadOnly)) return {};
    // The drawings use the SVG colour "currentColor" for their lines.
    QByteArray svg = file.readAll().replace("currentColor", ink.name().toLatin1());
    QSvgRenderer renderer(svg);
    if (!renderer.isValid()) return {};
    QIcon icon;
    for (int size : {16, 24, 32, 48}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        renderer.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

ToolbarPictures::ToolbarPictures(QToolBar* toolbar, QList<QAction*> buttons)
    : QObject(toolbar), toolbar_(toolbar), buttons_(std::move(buttons)) {
    toolbar_->setIconSize(QSize(kPictureSize, kPictureSize));
    textUnder_ = new QAction("Text Under Pictures", this);
    textUnder_->setCheckable(true);
    connect(textUnder_, &QAction::toggled, this, [this](bool on) {
        applyTextUnder(on);
        QtSettingsStore& store = AppSettingsStore();
        WriteSetting(store, settings::ToolbarText, on ? "-1" : "0");
        store.sync();
    });
    toolbar_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(toolbar_, &QWidget::customContextMenuRequested, this, [this](const QPoint& at) {
        QMenu menu(toolbar_);
        menu.addAction(textUnder_);
        menu.exec(toolbar_->mapToGlobal(at));
    });
    toolbar_->installEventFilter(this);
    paint();
    const bool on = std::atoi(ReadSetting(AppSettingsStore(), settings::ToolbarText).c_str()) != 0;
    QSignalBlocker block(textUnder_);
    textUnder_->setChecked(on);
    applyTextUnder(on);
}

void ToolbarPictures::paint() {
    const QColor ink = toolbar_->palette().color(QPalette::ButtonText);
    const QStringList& names = ToolbarPictureNames();
    for (int i = 0; i < buttons_.size() && i < names.size(); ++i)
        buttons_[i]->setIcon(ToolbarPicture(names[i], ink));
}

void ToolbarPictures::applyTextUnder(bool on) {
    toolbar_->setToolButtonStyle(on ? Qt::ToolButtonTextUnderIcon : Qt::ToolButtonIconOnly);
}

bool ToolbarPictures::eventFilter(QObject* watched, QEvent* event) {
    // A change of theme gives the lines the new text colour.
    if (watched == toolbar_ && event->type() == QEvent::PaletteChange) paint();
    return QObject::eventFilter(watched, event);
}

}  // namespace lathpad
