#pragma once
// A font: family, weight and point size. Every font of the platform is drawn from the one CJK family
// "Noto Sans CJK SC" so that measuring and drawing always agree; a font asked for by name keeps the name
// but falls back to that family (a name containing "Bold" gives the bold weight).
// One point is one layout unit: a 14-point font has an em of 14 units.

#include <string>

namespace platform::ui {

class Font {
public:
    // The system font of the platform's default label size (17 points).
    Font();

    static Font systemFont(double size);
    static Font boldSystemFont(double size);
    // Slanted: the family has no italic face, so the text system slants the upright one.
    static Font italicSystemFont(double size);
    // The font named `name` at `size`; unknown names give the system font (bold when the name says "Bold", italic
    // when it says "Italic" or "Oblique").
    static Font fontWithName(const std::string& name, double size);

    // The family every font is drawn with.
    static const std::string& familyName();
    // Starts setting the font system up (reading the system's font configuration and opening the family's font
    // files happen on workers), so that the first text laid out waits for less of it. Main thread; later calls do
    // nothing.
    static void prepare();

    // The name the font was asked for by ("System" / "System-Bold" for the system fonts).
    const std::string& name() const { return name_; }
    double size() const { return size_; }
    bool isBold() const { return bold_; }
    bool isItalic() const { return italic_; }
    // The same font slanted.
    Font withItalic() const;
    // The same font at another size (a label shrinking its text to fit uses it).
    Font withSize(double size) const;

    // Metrics in layout units. lineHeight() = ascender() + descender() + leading().
    double ascender() const;
    double descender() const;  // positive: the distance below the baseline
    double leading() const;    // the font's own line gap
    double lineHeight() const;

    // "Noto Sans CJK SC Bold 14px": the description Pango is given.
    std::string pangoDescription() const;

    bool operator==(const Font& other) const = default;

private:
    Font(std::string name, double size, bool bold, bool italic = false);

    std::string name_;
    double size_;
    bool bold_;
    bool italic_;
};

}  // namespace platform::ui
