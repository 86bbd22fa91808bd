#pragma once

#include <QWidget>

#include <map>
#include <memory>

#include "app/ui/competition/bracket_model.h"

namespace vorlen {

class AvatarPicture;

// One side of a match: the winner's trophy at the reading start, then the side's seats (an
// avatar or the robot, and the name) wrapped over as many lines as the width needs.
class BracketSide final : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kLine = 23;
    static constexpr qreal kTrophy = 16;

    BracketSide(BracketMatchView match, int side, QWidget* parent = nullptr);
    ~BracketSide() override;

    // Where each seat's mark and label stand at `width`, in widget coordinates.
    struct Placed {
        QRectF mark;
        QRectF label;
        QString text;
    };
    std::vector<Placed> place(qreal width) const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool won() const;
    QFont labelFont(const BracketSeatView& seat) const;
    const QImage& picture(const QString& url, qreal& opacity);

    BracketMatchView _match;
    int _side;
    std::map<QString, std::unique_ptr<AvatarPicture>> _pictures;
};

// The knockout as a column: per round its name, the progress of a partly shown round and a card
// per match; then, while the final is not formed, a note that more rounds are coming.
class BracketView final : public QWidget {
    Q_OBJECT
public:
    explicit BracketView(BracketModel model, QWidget* parent = nullptr);

    const BracketModel& model() const { return _model; }

private:
    BracketModel _model;
};

// The bracket section of the tournaments page.
QWidget* bracketSection(const BracketModel& model);

}  // namespace vorlen
