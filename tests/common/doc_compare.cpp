#include "common/doc_compare.h"

namespace tu {

QString first_difference(const Json& got, const Json& want, const QString& path) {
    auto text = [](const Json& j) { return QString::fromStdString(j.dump()); };
    const bool both_numbers = got.is_number() && want.is_number();
    if (got.type() != want.type() && !both_numbers)
        return path + QStringLiteral(": ") + text(got) + QStringLiteral(" != ") + text(want);
    if (want.is_object()) {
        auto g = got.begin();
        auto w = want.begin();
        for (; g != got.end() && w != want.end(); ++g, ++w) {
            if (g.key() != w.key())
                return path + QStringLiteral(": key ") + QString::fromStdString(g.key()) + QStringLiteral(" where ") +
                       QString::fromStdString(w.key()) + QStringLiteral(" belongs");
            const QString d =
                first_difference(g.value(), w.value(), path + QLatin1Char('.') + QString::fromStdString(w.key()));
            if (!d.isEmpty())
                return d;
        }
        if (g != got.end() || w != want.end())
            return path + QStringLiteral(": different number of keys");
        return {};
    }
    if (want.is_array()) {
        if (got.size() != want.size())
            return path + QStringLiteral(": %1 elements instead of %2").arg(got.size()).arg(want.size());
        for (std::size_t i = 0; i < want.size(); ++i) {
            const QString d = first_difference(got[i], want[i], path + QStringLiteral("[%1]").arg(i));
            if (!d.isEmpty())
                return d;
        }
        return {};
    }
    if (got.dump() != want.dump())
        return path + QStringLiteral(": ") + text(got) + QStringLiteral(" != ") + text(want);
    return {};
}

} // namespace tu
