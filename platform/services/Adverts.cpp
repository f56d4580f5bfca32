/*
 * Gathers an advert request as an ordered list of name and value pairs and prints it as one line.
 * Each builder call appends and returns the builder for chaining; a repeated call adds a second
 * item and does not replace the first.
 */
#include "platform/services/Adverts.h"

#include <cstdio>

namespace platform::ads {

namespace {
const char* genderName(Gender g) {
    switch (g) {
    case Gender::male:
        return "male";
    case Gender::female:
        return "female";
    case Gender::unknown:
        break;
    }
    // Outside the switch, so a value that matches no case also gets a name.
    return "unknown";
}
} // namespace

AdRequest::Builder& AdRequest::Builder::addTestDevice(std::string_view id) {
    m_request.m_items.push_back({"testDevice", std::string(id)});
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addKeyword(std::string_view keyword) {
    m_request.m_items.push_back({"keyword", std::string(keyword)});
    return *this;
}

AdRequest::Builder& AdRequest::Builder::setGender(Gender gender) {
    m_request.m_items.push_back({"gender", genderName(gender)});
    return *this;
}

AdRequest::Builder& AdRequest::Builder::setBirthday(Date date) {
    char text[16];
    // An ordinary date such as 1985-01-01 needs ten characters and the terminator; snprintf cuts
    // anything longer to the buffer.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    m_request.m_items.push_back({"birthday", text});
    return *this;
}

AdRequest::Builder& AdRequest::Builder::tagForChildDirectedTreatment(bool childDirected) {
    m_request.m_items.push_back({"childDirected", childDirected ? "true" : "false"});
    return *this;
}

AdRequest::Builder& AdRequest::Builder::addExtra(std::string_view key, std::string_view value) {
    // Key and value share one item, so describe() prints extra=color_bg=9B30FF.
    m_request.m_items.push_back({"extra", std::string(key) + "=" + std::string(value)});
    return *this;
}

std::string AdRequest::describe() const {
    if (m_items.empty())
        return "plain";
    std::string line;
    for (const Item& item : m_items) {
        if (!line.empty())
            line += "; ";
        line += item.name + "=" + item.value;
    }
    return line;
}

} // namespace platform::ads
