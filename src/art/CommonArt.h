// The common pieces of the layouts (panels, buttons, text fields) and the game's palette and
// type sizes.
#pragma once
#include <string>

#include "platform/Node.h"

namespace sc::art {

// The game's palette and type sizes, shared by every screen.
namespace theme {
constexpr uint32_t INK = 0xF4EEDC;        // body text on dark panels
constexpr uint32_t GOLD = 0xFFD65A;
constexpr uint32_t RED = 0xFF4A3A;
constexpr uint32_t PANEL_TOP = 0xFF2D2A4A, PANEL_BOTTOM = 0xFF1A1830, PANEL_BORDER = 0xFFC9A24A;
constexpr double TEXT_SIZE = 28;
// The panels that fill the stage (equipment, inventory).
constexpr double FULL_PANEL_W = 636, FULL_PANEL_H = 1128;
// Colour transforms numbers are drawn with.
ColorTransform goldTint();
ColorTransform redTint();
}  // namespace theme

// A text field in the game's type that takes no input: the node every label starts from.
std::shared_ptr<Text> makeText(const std::string& name, double size, uint32_t rgb, double width,
                               Text::Align align = Text::Align::Left, bool bold = false);

enum class ButtonStyle { Yes, No, Plain };
// A pill button: the node is the tap target; its face and label are children.
NodePtr makeButton(const std::string& name, const std::string& label, double w, double h, ButtonStyle style);
// A drawn picture centred on its origin; an `inert` one lets taps pass through to what is below.
std::shared_ptr<Picture> makePicture(const std::string& name, CanvasPtr c, bool inert = false);
// A coin, centred on its origin.
NodePtr makeCoinIcon(const std::string& name, double size);
// A full-screen rectangle of one colour, centred on the origin.
NodePtr makeBackdrop(const std::string& name, uint32_t argb);
// A panel picture centred on its origin.
NodePtr makePanel(const std::string& name, double w, double h);
// A screen's full-stage panel over its darkened backdrop ("Base", "Panel"), added to `root`.
void addFullPanel(Node& root);

// The message box: Base, Main (field, Arrow, Coin), YesBtn, NoBtn, ContinueBtn, EscapeBtn.
NodePtr buildTextboxLayout();
// The non-interactive frame over everything: a soft vignette at the screen's edges.
NodePtr buildCover();

}  // namespace sc::art
