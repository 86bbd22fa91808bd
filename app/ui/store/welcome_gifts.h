#pragma once

#include <QList>
#include <QWidget>

#include "app/net/reply_decoding.h"
#include "app/ui/store/store_common.h"

namespace vorlen {

class GoldButton;

// One welcome gift as shown: the catalogue's emoji and name, and the count.
struct WelcomeEntry {
    QString id;
    QString emoji;
    QString name;
    qint64 count = 0;
};

// The gifts of `gifts` worth showing, in map order: a count above 0 and an id of the catalogue.
QList<WelcomeEntry> welcomeEntries(const decode::CountMap& gifts);

// The thanks of a new account for the gifts it was given; it closes through its button, or by
// itself after its first frame when nothing can be shown.
class WelcomeGiftsDialog final : public DialogPanel {
    Q_OBJECT
public:
    explicit WelcomeGiftsDialog(const decode::CountMap& gifts, QWidget* parent = nullptr);

    const QList<WelcomeEntry>& entries() const { return _entries; }
    // The gift tiles, in centred lines that wrap.
    QWidget* tiles() const { return _flow; }
    GoldButton* thanksButton() const { return _thanks; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    QList<WelcomeEntry> _entries;
    QWidget* _flow;
    GoldButton* _thanks;
    bool _closing = false;
};

}  // namespace vorlen
