#pragma once
// For tests: small PDF files written by hand.

#include <cstdio>
#include <string>
#include <vector>

namespace pdf {

// A PDF file of the given objects (numbered from 1, the first the catalog), with its
// cross-reference table.
inline std::string testPDFFile(const std::vector<std::string>& objects) {
    std::string out = "%PDF-1.5\n";
    std::vector<size_t> offsets;
    for (size_t i = 0; i < objects.size(); ++i) {
        offsets.push_back(out.size());
        out += std::to_string(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    size_t xref = out.size();
    out += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
    for (size_t offset : offsets) {
        char line[32];
        std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
        out += line;
    }
    out += "trailer\n<< /Size " + std::to_string(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return out;
}

// A document of `pages` pages of 300 × 400 points. Page k has a black 40 × 40 square whose
// top-left corner is at (20 × k, 20) from the page's top-left corner. Page 1 has four links
// across its bottom, each 60 × 40 points with its top at y = 300: at x = 0 "https://example.org/a",
// at x = 75 "www.example.org", at x = 150 "ftp://example.org/f" and at x = 225 to the last page.
inline std::string testPDFDocument(int pages) {
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", ""};
    std::string kids;
    int first = 3;
    for (int k = 1; k <= pages; ++k)
        kids += std::to_string(first + (k - 1) * 2) + " 0 R ";
    int linksAt = first + pages * 2;
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    for (int k = 1; k <= pages; ++k) {
        int page = first + (k - 1) * 2;
        std::string annots = k == 1
                                 ? " /Annots [" + std::to_string(linksAt) + " 0 R " +
                                       std::to_string(linksAt + 1) + " 0 R " + std::to_string(linksAt + 2) +
                                       " 0 R " + std::to_string(linksAt + 3) + " 0 R]"
                                 : "";
        objects.push_back("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 400] /Contents " +
                          std::to_string(page + 1) + " 0 R" + annots + " >>");
        std::string draw = "0 0 0 rg " + std::to_string(20 * k) + " 340 40 40 re f";
        objects.push_back("<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw +
                          "\nendstream");
    }
    auto uri = [](int x, const std::string& address) {
        return "<< /Type /Annot /Subtype /Link /Rect [" + std::to_string(x) + " 60 " +
               std::to_string(x + 60) + " 100] /Border [0 0 0] /A << /S /URI /URI (" + address + ") >> >>";
    };
    objects.push_back(uri(0, "https://example.org/a"));
    objects.push_back(uri(75, "www.example.org"));
    objects.push_back(uri(150, "ftp://example.org/f"));
    objects.push_back("<< /Type /Annot /Subtype /Link /Rect [225 60 285 100] /Border [0 0 0] /Dest [" +
                      std::to_string(first + (pages - 1) * 2) + " 0 R /Fit] >>");
    return testPDFFile(objects);
}

} // namespace pdf
