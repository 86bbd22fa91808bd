#pragma once

#include <QWidget>

#include <memory>

namespace vorlen {

class AppFrame;
class AppSettings;
class CredentialStore;
class Preferences;
class PushTokens;
class SessionController;
class ThemeManager;

// The one top-level window; screens live inside it. Until the root application exists it opens
// straight into an offline match.
class MainWindow final : public QWidget {
    Q_OBJECT
public:
    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    static constexpr int kMinWidth = 720;
    static constexpr int kMinHeight = 620;

private:
    void applyLocale();

    std::unique_ptr<Preferences> _preferences;
    std::unique_ptr<ThemeManager> _themes;
    std::unique_ptr<AppSettings> _settings;
    std::unique_ptr<CredentialStore> _credentials;
    std::unique_ptr<PushTokens> _push;
    std::unique_ptr<SessionController> _session;
    AppFrame* _frame;
};

}  // namespace vorlen
