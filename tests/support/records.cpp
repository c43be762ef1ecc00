/*
 * Captures the printed listing as text and parses the registration numbers back out of it.
 */
#include "records.h"

#include "capture.h"

#include <sstream>

std::string listing_of(const Deque *dq) {
    return capture_stdout([dq] { imprime_Deque(dq); });
}

std::vector<int> listed_ids(const Deque *dq) {
    std::istringstream lines(listing_of(dq));
    std::vector<int> ids;
    const std::string tag = "Matricula: ";
    for (std::string line; std::getline(lines, line);) {
        // Only a tag at the line's start counts: "Matricula: 7" gives 7.
        if (line.compare(0, tag.size(), tag) == 0) {
            ids.push_back(std::stoi(line.substr(tag.size())));
        }
    }
    return ids;
}
