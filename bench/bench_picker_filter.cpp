// One filter change of the chat picker over 5,000 chats (clear and refill the source list, pinyin
// initials of every title), beside only clearing and refilling a bare QListWidget with the same 5,000
// items. The refill is timed by itself, then up to the first screen painted and up to every row laid out,
// with the longest round of the event loop in between (how long a key press waits).
#include "bench_util.h"
#include "widgets/glb_vars.h"
#include "widgets/two_list_picker.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>
#include <vector>

using bench::median;

namespace {

constexpr int kChats = 5000;
constexpr int kRuns = 31;

// Titles as they come: Chinese, English, both, with digits and the odd emoji.
Json make_chats() {
    std::mt19937 rng(20240501);
    const char* words[] = {"News", "Crypto", "Movies", "Daily", "Tech", "Group", "Channel", "Music", "HD", "VIP"};
    auto han = [&rng](int n) {
        std::u32string s;
        for (int i = 0; i < n; ++i)
            s.push_back(char32_t(0x4E00 + rng() % (0x9FA5 - 0x4E00)));
        return QString::fromUcs4(s.data(), qsizetype(s.size()));
    };
    Json chats = Json::array();
    for (int i = 0; i < kChats; ++i) {
        QString title;
        switch (i % 4) {
        case 0:
            title = han(2 + int(rng() % 8));
            break;
        case 1:
            title = QString::fromLatin1(words[rng() % 10]) + QLatin1Char(' ') + QString::fromLatin1(words[rng() % 10]);
            break;
        case 2:
            title = han(2 + int(rng() % 4)) + QLatin1Char(' ') + QString::fromLatin1(words[rng() % 10]) +
                    QString::number(i);
            break;
        default:
            title = QStringLiteral("🔥") + han(3) + QStringLiteral("｜") + QString::fromLatin1(words[rng() % 10]);
            break;
        }
        chats.push_back(Json::array({-1001000000000LL - i, title.toStdString()}));
    }
    return chats;
}

struct Timing {
    double refill_ms = 0;   // the clear and refill itself
    double first_ms = 0;    // and the first round of the event loop after it (the first screen painted)
    double laid_out_ms = 0; // until every row of the list is laid out
    double longest_ms = 0;  // the longest round of the event loop in that time: how long keys wait
};

Timing time_refill(QListWidget* list, const std::function<void()>& fn) {
    QElapsedTimer t;
    t.start();
    fn();
    Timing r;
    r.refill_ms = double(t.nsecsElapsed()) / 1e6;
    double before = r.refill_ms;
    for (int round = 0;; ++round) {
        QApplication::processEvents();
        const double now = double(t.nsecsElapsed()) / 1e6;
        r.longest_ms = std::max(r.longest_ms, now - before);
        before = now;
        if (round == 0)
            r.first_ms = now;
        // A row not laid out yet has no rectangle.
        if (list->count() == 0 || list->visualItemRect(list->item(list->count() - 1)).isValid())
            break;
    }
    r.laid_out_ms = before;
    return r;
}

double median_of(const std::vector<Timing>& v, double Timing::*field) {
    std::vector<double> x;
    for (const Timing& t : v)
        x.push_back(t.*field);
    return median(x);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    set_all_my_chats(make_chats());

    // Opening runs the first filling, before any initials are cached.
    std::vector<double> opening;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        DlgChatChoice once;
        opening.push_back(double(t.nsecsElapsed()) / 1e6);
    }

    // The picker as the user has it open.
    DlgChatChoice dlg;
    dlg.resize(800, 600);
    dlg.show();
    QApplication::processEvents();
    QListWidget* src = dlg.source_list();

    // The same 5,000 item texts in a bare list of the same size, timed in turn with the picker so that
    // both meet the same load of the machine.
    QStringList texts;
    for (const Json& c : all_my_chats())
        texts << chat_item_text(c);
    QListWidget bare;
    bare.resize(src->size());
    bare.show();
    QApplication::processEvents();

    std::vector<Timing> picker, baseline, typed, refetched, first_typing;
    for (int i = 0; i < kRuns; ++i) {
        // Clearing the filter lists all 5,000 chats again.
        picker.push_back(time_refill(src, [&] { dlg.on_filter_changed(QString()); }));
        baseline.push_back(time_refill(&bare, [&] {
            bare.clear();
            for (const QString& text : texts)
                bare.addItem(new QListWidgetItem(text));
        }));
        typed.push_back(time_refill(src, [&] { dlg.filter_edit()->setText(QStringLiteral("zg")); }));
        const QSignalBlocker quiet(dlg.filter_edit());
        dlg.filter_edit()->clear();
    }
    const int listed_zg = [&] {
        dlg.on_filter_changed(QStringLiteral("zg"));
        return src->count();
    }();
    // New lists pushed into the registry: the next filter change fetches and prepares everything again.
    const Json chats = all_my_chats();
    for (int i = 0; i < kRuns; ++i) {
        set_all_my_chats(chats);
        refetched.push_back(time_refill(src, [&] { dlg.on_filter_changed(QString()); }));
    }
    // The first letter typed in a fresh picker works out the initials of every title.
    for (int i = 0; i < 11; ++i) {
        DlgChatChoice fresh;
        first_typing.push_back(time_refill(fresh.source_list(), [&] { fresh.on_filter_changed(QStringLiteral("z")); }));
    }
    dlg.on_filter_changed(QString());
    const int listed_all = src->count();

    auto row = [](const char* what, const std::vector<Timing>& a, const std::vector<Timing>& b, double Timing::*f) {
        const double x = median_of(a, f), y = median_of(b, f);
        std::printf("  %-34s picker %8.2f ms   bare %8.2f ms   ratio %.2f\n", what, x, y, x / y);
    };
    std::printf("%d chats with mixed titles, medians of %d runs\n", kChats, kRuns);
    std::printf("filter change listing all %d chats, beside a bare QListWidget cleared and refilled:\n", listed_all);
    row("clear + refill", picker, baseline, &Timing::refill_ms);
    row("first screen painted", picker, baseline, &Timing::first_ms);
    row("every row laid out", picker, baseline, &Timing::laid_out_ms);
    row("longest wait of a key press", picker, baseline, &Timing::longest_ms);
    const double p = median_of(picker, &Timing::refill_ms);
    const double ratio = p / median_of(baseline, &Timing::refill_ms);
    std::printf("  limits (clear + refill): under 30 ms and ratio at most 1.50 -> %s\n",
                (p < 30.0 && ratio <= 1.5) ? "met" : "NOT met");
    std::printf("typing \"zg\" (%d listed): refill %.2f ms, laid out %.2f ms\n", listed_zg,
                median_of(typed, &Timing::refill_ms), median_of(typed, &Timing::laid_out_ms));
    std::printf("after new lists were pushed (fetch, texts, ids again): refill %.2f ms\n",
                median_of(refetched, &Timing::refill_ms));
    std::printf("first letter in a fresh picker (initials of all titles): refill %.2f ms\n",
                median_of(first_typing, &Timing::refill_ms));
    std::printf("opening the picker: %.2f ms\n", median(opening));
    return (p < 30.0 && ratio <= 1.5) ? 0 : 1;
}
