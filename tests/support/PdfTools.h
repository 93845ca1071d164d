/*
 * Reads printed PDF files by running the poppler tools through a shell and parsing what they print
 * with regular expressions. PdfPages reads the page count, which PdfPageSizes needs to ask pdfinfo
 * for the size of each page. PdfPageText and PdfWords each read a single page. TempFolder holds
 * the files a test writes and deletes them when it goes out of scope.
 */
#pragma once
// Reading printed PDF files in tests with the poppler tools (pdfinfo, pdftotext).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace fundara::test {

// The standard output of a shell command.
inline std::string RunCommand(const std::string& command) {
    std::string out;
    // If popen fails, the result is an empty string. Otherwise output is read in 4096-byte chunks
    // until fread returns 0.
    if (FILE* f = popen(command.c_str(), "r")) {
        char buf[4096];
        std::size_t n;
        while ((n = fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
        pclose(f);
    }
    return out;
}

// Single quotes keep a path that contains spaces as one shell argument.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

inline int PdfPages(const std::string& path) {
    std::smatch m;
    const std::string info = RunCommand("pdfinfo " + Quoted(path) + " 2>/dev/null");
    // Returns -1 when pdfinfo prints no "Pages:" line, for example when the file is missing.
    return std::regex_search(info, m, std::regex(R"(Pages:\s+(\d+))")) ? std::stoi(m[1]) : -1;
}

// "612 x 792 pts" of every page.
inline std::vector<std::string> PdfPageSizes(const std::string& path) {
    // pdfinfo prints page sizes only for the range given by -f and -l, so the page count is read
    // first.
    const int n = PdfPages(path);
    const std::string info =
        RunCommand("pdfinfo -f 1 -l " + std::to_string(n) + " " + Quoted(path) + " 2>/dev/null");
    std::vector<std::string> sizes;
    const std::regex re(R"(Page\s+\d+ size:\s+([0-9.]+ x [0-9.]+ pts))");
    for (auto it = std::sregex_iterator(info.begin(), info.end(), re); it != std::sregex_iterator();
         ++it)
        sizes.push_back((*it)[1]);
    return sizes;
}

// The text of one page, laid out.
inline std::string PdfPageText(const std::string& path, int page) {
    // The "-" output name sends the text to standard output, where RunCommand collects it.
    return RunCommand("pdftotext -layout -f " + std::to_string(page) + " -l " +
                      std::to_string(page) + " " + Quoted(path) + " - 2>/dev/null");
}

struct PdfWord {
    std::string text;
    double xMin, yMin, xMax, yMax;
};

// The words of one page with their boxes in points.
inline std::vector<PdfWord> PdfWords(const std::string& path, int page) {
    const std::string html =
        RunCommand("pdftotext -bbox -f " + std::to_string(page) + " -l " + std::to_string(page) +
                   " " + Quoted(path) + " - 2>/dev/null");
    std::vector<PdfWord> words;
    // Word text is taken exactly as pdftotext -bbox writes it, with no entity decoding.
    const std::regex re(
        R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re");
    for (auto it = std::sregex_iterator(html.begin(), html.end(), re); it != std::sregex_iterator();
         ++it)
        words.push_back({(*it)[5], std::stod((*it)[1]), std::stod((*it)[2]), std::stod((*it)[3]),
                         std::stod((*it)[4])});
    return words;
}

// A fresh folder for one test's files, removed with the object.
class TempFolder {
public:
    TempFolder() {
        // The process id plus this counter give each folder a distinct name, e.g.
        // fundara_print_4242_1, then fundara_print_4242_2.
        static int count = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("fundara_print_" + std::to_string(::getpid()) + "_" + std::to_string(++count));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

}  // namespace fundara::test
