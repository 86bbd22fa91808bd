#pragma once

#include <QWidget>

#include <QCoro/QCoroTask>

#include <optional>

#include "app/net/content/content_records.h"
#include "app/settings/support_links.h"

namespace vorlen {

class ApiClient;
class ListRow;
class PlainLabel;

// The support contacts the back end publishes, under a small heading: a chat row and a mail
// row, each shown only when its value passes its check; nothing at all without either. Loaded
// once, when the section is made; any failure leaves it hidden without a message.
class SupportSection : public QWidget {
    Q_OBJECT
public:
    explicit SupportSection(QWidget* parent = nullptr);

    // Asks the back end for the contacts through `api`.
    void load(const ApiClient& api);
    bool loading() const { return _loading; }
    // Shows what `contacts` holds that may be shown and opened.
    void setContacts(const SupportContacts& contacts);
    // Writes the texts in the current language.
    void retext();

    const std::optional<SupportLink>& chat() const { return _chat; }
    const std::optional<SupportLink>& mail() const { return _mail; }
    ListRow* chatRow() const { return _chatRow; }
    ListRow* mailRow() const { return _mailRow; }

private:
    QCoro::Task<> fetch(QCoro::Task<SupportContacts> request);
    QCoro::Task<> open(QUrl url);

    PlainLabel* _heading;
    ListRow* _chatRow;
    ListRow* _mailRow;
    std::optional<SupportLink> _chat;
    std::optional<SupportLink> _mail;
    bool _loading = false;
};

}  // namespace vorlen
