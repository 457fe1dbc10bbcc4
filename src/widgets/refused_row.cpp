#include "widgets/refused_row.h"

std::optional<int> first_refused_row(const Json& doc, const RefusalOf& refusal) {
    const std::optional<QString> why = refusal(doc);
    const Json* rulers = js::member(doc, "rulers");
    if (!why || !rulers || !rulers->is_array())
        return std::nullopt;
    Json run = doc;
    run["rulers"] = Json::array();
    // Refused for the same reason without any plan: the refusal is about the rest of the document.
    if (refusal(run) == why)
        return std::nullopt;
    for (std::size_t i = 0; i < rulers->size(); ++i) {
        run["rulers"].push_back((*rulers)[i]);
        if (refusal(run) == why)
            return static_cast<int>(i);
    }
    return std::nullopt;
}
