#pragma once

#include <QAbstractButton>
#include <QStringList>

#include "app/ui/kit/motion.h"

class QBoxLayout;
class QButtonGroup;

namespace vorlen {

// An on/off switch: a gold track with a knob at the trailing end when on (the start in
// right-to-left text). Space and clicks toggle it; its label names it for assistive technology.
class Switch : public QAbstractButton {
    Q_OBJECT
public:
    explicit Switch(QWidget* parent = nullptr);
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void checkStateSet() override;
    void nextCheckState() override;

private:
    Animation _slide;
    bool _from = false;
};

// One option among a few, picked by click, Space or the arrow keys: a row of chips (filters,
// periods) or tabs, or a column of radio rows. selected() is the index of the checked option;
// selectedChanged fires on a change made by the user or by setSelected.
class Choices : public QWidget {
    Q_OBJECT
public:
    enum class Look { Chips, Tabs, Radio };

    explicit Choices(Look look, QWidget* parent = nullptr);

    // Replaces the options; the first is selected.
    void setOptions(const QStringList& options);
    // Renames the options in place (a language change) and keeps the selection.
    void setTexts(const QStringList& texts);
    void setSelected(int index);
    int selected() const;
    int count() const;
    QAbstractButton* option(int index) const;

Q_SIGNALS:
    void selectedChanged(int index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Look _look;
    QBoxLayout* _layout;
    QButtonGroup* _group;
};

}  // namespace vorlen
