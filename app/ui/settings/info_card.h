#pragma once

#include "app/ui/kit/icons.h"
#include "app/ui/kit/panel.h"

namespace vorlen {

class IconGlyph;
class Paragraph;
class PlainLabel;

// A card of the about and rules pages: a rounded surface with a thin outline, a gold icon and
// a bold title, and a body of wrapped text: under the title beside the icon (IconBeside), or
// under the row of icon and title (HeadingRow).
class InfoCard : public Panel {
    Q_OBJECT
public:
    enum class Shape { IconBeside, HeadingRow };

    InfoCard(Icon icon, Shape shape, QWidget* parent = nullptr);

    void setTitle(const QString& title);
    PlainLabel* title() const { return _title; }
    Paragraph* body() const { return _body; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

private:
    IconGlyph* _icon;
    PlainLabel* _title;
    Paragraph* _body;
};

}  // namespace vorlen
