#pragma once
// The Telegram account: login conversation, account configuration, chat lists, account tools and the
// account-wide indicators, all on the account bus.

#include "chat_book.h"
#include "sim_env.h"

#include <QObject>
#include <QTimer>
#include <string>

class AccountSim final : public QObject {
    Q_OBJECT
public:
    // The demo account: any well-formed phone number, this code, this two-step password.
    static constexpr const char* DEMO_CODE = "12345";
    static constexpr const char* DEMO_PASSWORD = "demo";
    static constexpr const char* VERSION = "1.0.0-standin";

    explicit AccountSim(SimEnv& env, QObject* parent = nullptr);
    Q_DISABLE_COPY_MOVE(AccountSim)

    // Loads or creates the account files; false when the data folder cannot be written.
    bool init(QString* error);
    void register_commands(const Register& on);
    // What a freshly connected panel needs to show the account's state.
    void push_snapshot();

    bool logged_in() const { return state_ == State::LoggedIn; }
    const ChatBook& chats() const { return chats_; }
    // Sends a line to the account bus.
    void log(const std::string& line);

signals:
    void logged_out();

private:
    enum class State { LoggedOut, WaitPhone, WaitCode, WaitPassword, LoggedIn };

    Reply on_do_login();
    Reply on_send_phone(const std::string& phone);
    Reply on_send_code(const std::string& code);
    Reply on_send_password(const std::string& password);
    Reply on_logout();
    void finish_login();
    void push_login_state();
    void push_chat_lists();
    void save_chats();
    void save_session();
    void push_indicators();
    void push(const char* name, const Json& value);
    // Pushes after a short pause, as a real service would after its round trip to Telegram.
    void later(int ms, std::function<void()> fn);
    Reply join(const std::string& link, bool from_message);

    SimEnv& env_;
    ChatBook chats_;
    State state_ = State::LoggedOut;
    std::string phone_;
    int wrong_codes_ = 0;
    double disk_free_g_ = 212.48;
    std::int64_t retry_until_ = 0;
    QTimer speed_timer_;
    QTimer disk_timer_;
};

// "+8613812345678" -> "+86 138****5678".
std::string mask_phone(const std::string& phone);
// A phone number as the login accepts it: a plus sign and 7 to 15 digits, blanks allowed between.
bool phone_ok(const std::string& phone);
