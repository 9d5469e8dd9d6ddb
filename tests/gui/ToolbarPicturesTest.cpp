// The toolbar's pictures: every button has one, drawn in the theme's text colour at
// every size, and the texts can be shown under them.

#include <QToolBar>
#include <QToolButton>

#include "EditorFixture.h"
#include "app/QtSettingsStore.h"
#include "app/ToolbarPictures.h"
#include "base/Settings.h"

namespace lathpad::test {
namespace {

// The share of a picture's visible pixels that are close to `ink` (the rest are the
// accent colour and the edges of lines).
double ShareOfInk(const QImage& image, const QColor& ink) {
    int visible = 0, inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() < 128) continue;
            ++visible;
            if (std::abs(pixel.red() - ink.red()) + std::abs(pixel.green() - ink.green()) +
                    std::abs(pixel.blue() - ink.blue()) <
                90)
                ++inked;
        }
    }
    return visible == 0 ? 0.0 : static_cast<double>(inked) / visible;
}

TEST(ToolbarPictureTest, EveryPictureIsDrawnInTheInkOfLightAndDarkThemes) {
    App();
    ASSERT_EQ(ToolbarPictureNames().size(), 19);
    for (const QString& name : ToolbarPictureNames()) {
        SCOPED_TRACE(name.toStdString());
        for (const QColor& ink : {QColor(Qt::black), QColor(240, 240, 240)}) {
            QIcon icon = ToolbarPicture(name, ink);
            ASSERT_FALSE(icon.isNull());
            for (int size : {16, 32}) {
                QImage image = icon.pixmap(size, size).toImage();
                EXPECT_GT(ShareOfInk(image, ink), 0.1) << size << " px";
            }
        }
    }
    EXPECT_TRUE(ToolbarPicture("no-such-picture", Qt::black).isNull());
}

TEST_F(EditorFixture, ToolbarButtonsShowPicturesAndOptionallyTheirTexts) {
    QToolBar* toolbar = window->menus().toolbar();
    for (int i = 0; i < 19; ++i) EXPECT_FALSE(window->menus().toolbarButton(i)->icon().isNull());
    auto* pictures = toolbar->findChild<ToolbarPictures*>();
    ASSERT_NE(pictures, nullptr);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);

    pictures->textUnderOption()->setChecked(true);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    EXPECT_EQ(ReadSetting(AppSettingsStore(), settings::ToolbarText), "-1");
    pictures->textUnderOption()->setChecked(false);
    EXPECT_EQ(toolbar->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_EQ(ReadSetting(AppSettingsStore(), settings::ToolbarText), "0");

    // A dark theme draws the lines light.
    QPalette dark = toolbar->palette();
    dark.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    toolbar->setPalette(dark);
    QImage picture = window->menus().toolbarButton(11)->icon().pixmap(32, 32).toImage();
    EXPECT_GT(ShareOfInk(picture, QColor(230, 230, 230)), 0.1);
}

}  // namespace
}  // namespace lathpad::test
