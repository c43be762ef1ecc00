#include "records.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sstream>

std::string listing_of(const Deque *dq) {
    std::fflush(stdout);
    testing::internal::CaptureStdout();
    imprime_Deque(dq);
    std::fflush(stdout);
    return testing::internal::GetCapturedStdout();
}

std::vector<int> listed_ids(const Deque *dq) {
    std::istringstream lines(listing_of(dq));
    std::vector<int> ids;
    const std::string tag = "Matricula: ";
    for (std::string line; std::getline(lines, line);) {
        if (line.compare(0, tag.size(), tag) == 0) {
            ids.push_back(std::stoi(line.substr(tag.size())));
        }
    }
    return ids;
}
