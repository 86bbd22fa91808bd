#pragma once

#include <QRectF>
#include <QString>

#include <optional>

#include "app/ui/table/chat_bubbles.h"

class QPainter;

namespace vorlen {

struct VorlenTheme;
class AppLocalizations;

// The "Fouja" button that starts an accusation.
namespace FoujaButton {
QString text(const AppLocalizations& l10n);
QSizeF size(const AppLocalizations& l10n);
void paint(QPainter& painter, const QRectF& box, const VorlenTheme& theme,
           const AppLocalizations& l10n);
}  // namespace FoujaButton

// The viewer's own claim: a barrier over the table asking which opponent made the Fouja.
class FoujaClaimPanel {
public:
    enum class Hit { barrier, right, left, cancel };

    FoujaClaimPanel(const QRectF& area, const AppLocalizations& l10n);

    QRectF titleRect() const { return _title; }
    QRectF rightRect() const { return _right; }
    QRectF leftRect() const { return _left; }
    QRectF cancelRect() const { return _cancel; }
    // Every point is taken: outside the buttons it lands on the barrier and does nothing.
    Hit hitTest(QPointF point) const;
    void paint(QPainter& painter, const VorlenTheme& theme) const;

    static QString title(const AppLocalizations& l10n);
    static QString rightText(const AppLocalizations& l10n);
    static QString leftText(const AppLocalizations& l10n);
    static QString cancelText(const AppLocalizations& l10n);

private:
    QRectF _area;
    const AppLocalizations& _l10n;
    QRectF _title;
    QRectF _right;
    QRectF _left;
    QRectF _cancel;
};

// Another player's pending claim: a barrier with who claims, until the claim is settled.
class FoujaFreezeBanner {
public:
    FoujaFreezeBanner(const QRectF& area, QString claimantName, const AppLocalizations& l10n);

    static QString text(const QString& name, const AppLocalizations& l10n);
    QRectF boxRect() const { return _box; }
    // The turning ring, the only part that changes from frame to frame.
    QRectF spinnerRect() const;
    void paint(QPainter& painter, const VorlenTheme& theme, qint64 nowMs) const;

private:
    QRectF _area;
    QString _text;
    bool _rtl;
    QRectF _box;
};

// The button that opens the emoji picker above itself; it keeps whether the picker is open for
// as long as it is shown.
class ReactionButton {
public:
    static constexpr double kGap = 8;

    // Places the button; the picker opens above it, aligned to its left edge.
    void layout(const QRectF& button);
    bool isOpen() const { return _open; }
    void toggle() { _open = !_open; }
    void close() { _open = false; }
    QRectF buttonRect() const { return _button; }
    const ReactionPicker& picker() const { return _picker; }
    // The emoji under `point` while the picker is open.
    std::optional<QString> emojiAt(QPointF point) const;
    bool contains(QPointF point) const;
    void paint(QPainter& painter, const VorlenTheme& theme) const;

private:
    QRectF _button;
    ReactionPicker _picker;
    bool _open = false;
};

}  // namespace vorlen
