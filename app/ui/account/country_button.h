#pragma once

#include <QAbstractButton>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/ui/account/countries.h"

namespace vorlen {

class Navigator;

// The sheet of the 40 countries in table order: the flag, the name in the current language and
// the calling code at the end. Gives the picked country, nothing when dismissed.
QCoro::Task<std::optional<Country>> pickCountry(Navigator& navigator);

// A box drawn like a text field that shows a country and opens the picker when pressed; it
// reports a picked country and changes nothing itself, the screen owns the choice. The dial
// look shows the flag and "+code" left to right; the residence look shows the flag and the
// name in the reading direction with a chevron at the far end.
class CountryButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class Look { Dial, Residence };

    explicit CountryButton(Look look, QWidget* parent = nullptr);

    void setCountry(const Country& country);
    const Country& country() const { return *_country; }
    // What the button shows now.
    QString shownText() const;

    QSize sizeHint() const override;

Q_SIGNALS:
    void picked(const vorlen::Country& country);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QCoro::Task<> pick();

    Look _look;
    const Country* _country = &defaultCountry();
};

}  // namespace vorlen
