// Finding the plan a refused save is about.

#include "widgets/refused_row.h"

#include <QTest>

Q_DECLARE_METATYPE(Json)

namespace {

// A small check: the document needs a name; a plan needs a chat; two plans may not share one; the list may
// not be longer than five.
std::optional<QString> refusal(const Json& doc) {
    if (doc.value("name", std::string()).empty())
        return QStringLiteral("no name");
    const Json& rulers = doc.at("rulers");
    if (rulers.size() > 5)
        return QStringLiteral("too many");
    std::vector<std::int64_t> seen;
    for (const Json& p : rulers) {
        const std::int64_t chat = p.value("chat", std::int64_t{0});
        if (chat == 0)
            return QStringLiteral("no chat");
        if (std::find(seen.begin(), seen.end(), chat) != seen.end())
            return QStringLiteral("shared chat");
        seen.push_back(chat);
    }
    return std::nullopt;
}

Json doc_of(std::initializer_list<std::int64_t> chats) {
    Json rulers = Json::array();
    for (std::int64_t c : chats)
        rulers.push_back(Json{{"chat", c}});
    return Json{{"name", "n"}, {"rulers", rulers}};
}

} // namespace

class TestRefusedRow final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void first_refused_row_data() {
        QTest::addColumn<Json>("doc");
        QTest::addColumn<int>("row"); // -1: none
        QTest::newRow("passes") << doc_of({1, 2, 3}) << -1;
        QTest::newRow("empty") << doc_of({}) << -1;
        QTest::newRow("no chat at 2") << doc_of({1, 2, 0, 4, 0}) << 2;
        QTest::newRow("no chat at 0") << doc_of({0, 2}) << 0;
        QTest::newRow("shared chat") << doc_of({7, 2, 3, 7}) << 3;
        // The whole list is refused for sharing: an earlier plan without a chat is another reason.
        QTest::newRow("reasons differ") << doc_of({1, 5, 5, 0}) << 2;
        QTest::newRow("about the list") << doc_of({1, 2, 3, 4, 5, 6}) << 5;
        QTest::newRow("large chat ids") << doc_of({-1001884588525, 9007199254740993, -1001884588525}) << 2;
        QTest::newRow("no plans key") << Json{{"name", "n"}} << -1;
        // Refused for what is not a plan: no plan is made current, however bad the plans are too.
        Json unnamed = doc_of({1, 0, 3});
        unnamed["name"] = "";
        QTest::newRow("not about a plan") << unnamed << -1;
    }
    void first_refused_row() {
        QFETCH(Json, doc);
        QFETCH(int, row);
        const auto got = ::first_refused_row(doc, [](const Json& d) -> std::optional<QString> {
            if (!d.contains("rulers"))
                return QStringLiteral("no list");
            return refusal(d);
        });
        QCOMPARE(got.value_or(-1), row);
    }
};

QTEST_MAIN(TestRefusedRow)
#include "test_refused_row.moc"
