#pragma once
// Content errors: one line each, naming the file, the object path and the field; and warnings.
#include <string>
#include <vector>

namespace eng {

class Diagnostics {
public:
    void error(const std::string& file, const std::string& objectPath, const std::string& field, const std::string& message);
    void error(std::string line) { errors_.push_back(std::move(line)); }
    const std::vector<std::string>& errors() const { return errors_; }
    bool ok() const { return errors_.empty(); }
    size_t count() const { return errors_.size(); }
    void clear() {
        errors_.clear();
        warnings_.clear();
    }
    // Findings that do not make content unusable (a script that loads but would not play as its
    // author meant): reported, never counted as errors.
    void warning(std::string line) { warnings_.push_back(std::move(line)); }
    const std::vector<std::string>& warnings() const { return warnings_; }

private:
    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

}  // namespace eng
