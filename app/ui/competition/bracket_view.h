#pragma once

#include <QRectF>
#include <QWidget>

#include <map>
#include <memory>
#include <vector>

#include "app/ui/competition/bracket_model.h"

namespace vorlen {

class AvatarPicture;

// Where each piece of the bracket stands: one column per round, from the first round at the
// reading start (the right in right-to-left text), each match centred between the two it
// follows from.
struct BracketGeometry {
    static constexpr qreal kColumnWidth = 216;
    static constexpr qreal kColumnGap = 34;
    static constexpr qreal kHeadingHeight = 26;
    static constexpr qreal kProgressHeight = 44;
    static constexpr qreal kCardHeight = 122;
    static constexpr qreal kCardGap = 14;

    QSizeF size;
    std::vector<QRectF> columns;               // per round of the model
    std::vector<QRectF> headings;              // per round
    std::vector<QRectF> progress;              // per round; empty when it shows none
    std::vector<std::vector<QRectF>> matches;  // per round, per match shown

    static BracketGeometry of(const BracketModel& model, bool rightToLeft);
};

// The knockout drawn as a bracket: round names, progress of partly shown rounds, match cards
// with both sides, the winner's trophy and the live mark, and the lines between rounds.
class BracketView final : public QWidget {
    Q_OBJECT
public:
    explicit BracketView(BracketModel model, QWidget* parent = nullptr);
    ~BracketView() override;

    const BracketModel& model() const { return _model; }
    BracketGeometry geometry() const { return BracketGeometry::of(_model, isRightToLeft()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void paintMatch(QPainter& painter, const QRectF& box, const BracketMatchView& match);
    void paintSide(QPainter& painter, const QRectF& box, const BracketMatchView& match, int side);
    const QImage& picture(const QString& url, qreal& opacity);

    BracketModel _model;
    std::map<QString, std::unique_ptr<AvatarPicture>> _pictures;
};

// The bracket in a scroll area that scrolls both ways when it is larger than the page.
QWidget* bracketSection(const BracketModel& model);

}  // namespace vorlen
