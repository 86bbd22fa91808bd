#pragma once

#include <QString>
#include <QWidget>

#include <functional>

#include "app/net/live/table_event.h"
#include "app/ui/kit/icons.h"
#include "app/ui/kit/panel.h"

class QVBoxLayout;

namespace vorlen {

class IconGlyph;
class PlainLabel;
class Spinner;

// The views the online page lays over its stages, and the two that replace a stage. Each only
// draws what it is given and routes its buttons; the page decides when each shows and where.

// `child` filling a page background: how the menu, the lobby, the error view and the spectator
// loader stand.
QWidget* onPageBackground(QWidget* child);

// The head of a view that fills the online page (an error, a wait): `mark` (an icon, a
// spinner) and, `gap` below it, `title` centred in `font`, under a stretch. Gives the view's
// column for what follows, which ends it with a stretch.
QVBoxLayout* pageHeadColumn(QWidget* view, QWidget* mark, int gap, PlainLabel* title,
                            const QFont& font);

// A full-page error for a fatal code, with "Retour" and no retry.
class OnlineErrorView : public QWidget {
    Q_OBJECT
public:
    explicit OnlineErrorView(std::function<void()> onBack, QWidget* parent = nullptr);
    void setCode(const QString& code);
    QString text() const;

private:
    QString _code;
    PlainLabel* _text;
    class GoldButton* _back;
};

// "Entrée dans les tribunes…" while a spectator waits for the table.
class SpectateLoading : public QWidget {
    Q_OBJECT
public:
    explicit SpectateLoading(QWidget* parent = nullptr);
    void retext();

private:
    PlainLabel* _text;
};

// A rounded banner of an optional icon or spinner and a text; the shared body of the overlays.
class OnlineBanner : public Panel {
    Q_OBJECT
public:
    enum class Mark { none, icon, spinner };
    OnlineBanner(Mark mark, int markSize, ThemeColor markColor, QWidget* parent = nullptr);
    void setText(const QString& text);
    QString text() const;
    void setIcon(Icon icon);
    void setTextFont(const QFont& font, bool wrap);
    // The size the banner takes at most `maxWidth` wide.
    QSize sizeFor(int maxWidth) const;

Q_SIGNALS:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    IconGlyph* _icon = nullptr;
    Spinner* _spinner = nullptr;
    PlainLabel* _label;
};

// The spectator count: "Spectateur · {n}" for a spectator, the number alone for a player.
QString watchersText(int count, bool spectating);
OnlineBanner* makeWatchersChip(QWidget* parent);
// "{label} {emoji}", the emoji of the catalogue gift or 🎁 for any other.
QString standsGiftText(const QString& label, const QString& giftId);
OnlineBanner* makeStandsGiftBanner(QWidget* parent);
OnlineBanner* makeReconnectingBanner(QWidget* parent);
// Tapped anywhere: clicked().
OnlineBanner* makeNoticeBanner(QWidget* parent);

// "{name} vous invite à sa table" with "Plus tard" and "Rejoindre".
class InviteBanner : public Panel {
    Q_OBJECT
public:
    InviteBanner(std::function<void()> onAccept, std::function<void()> onDismiss,
                 QWidget* parent = nullptr);
    void setInvite(const InviteEvent& invite);
    QString text() const;
    class GoldButton* joinButton() const {
        return _join;
    }
    class TextButton* laterButton() const {
        return _later;
    }

private:
    InviteEvent _invite;
    PlainLabel* _label;
    class TextButton* _later;
    class GoldButton* _join;
};

// The sentence of an invitation, the inviter's name isolated from it.
QString inviteText(const QString& name);

}  // namespace vorlen
