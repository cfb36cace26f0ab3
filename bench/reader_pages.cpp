// The reader's pages and thumbnails against poppler's own tools at the same sizes.
//
//   reader_pages [PAGES]   (36 by default, at least 1)
//
// Writes a document of PAGES text pages (A4, 60 lines each), then renders every page through
// the reader component as the reader screen does (page views fitted into a 367 x 667 phone
// slot, rendered on the thumbnail queue) and every thumbnail as the thumbnail grid asks for it
// (138 points square, rendered and stored as PNG). Figures: seconds, and the ratio to
// `pdftoppm -scale-to-x 367 -scale-to-y -1` (pages, PPM) and `pdftoppm -png -scale-to 138`
// (thumbnails) on the same file when poppler-utils is installed (ratio 1 = poppler's speed).
// Last, the peak memory of the reader's page of one 20,000 x 20,000 picture (beyond the PDF
// layer's pixel limit, so refused instead of taking gigabytes).

#include "BenchSupport.h"

#include "foundation/RunLoop.h"
#include "foundation/Sandbox.h"
#include "pdf/TestDocument.h"
#include "reader/ContentView.h"
#include "reader/ThumbCache.h"
#include "reader/ThumbQueue.h"
#include "reader/ThumbRequest.h"

#include <fstream>
#include <memory>
#include <vector>
#include <zlib.h>

namespace {

std::string textDocument(int pages) {
    std::vector<std::string> objects{"<< /Type /Catalog /Pages 2 0 R >>", "",
                                     "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    std::string kids;
    for (int k = 0; k < pages; ++k) {
        int page = 4 + k * 2;
        kids += std::to_string(page) + " 0 R ";
        std::string draw = "0.2 0.3 0.6 rg 40 780 515 30 re f 0 0 0 rg BT /F1 9 Tf 40 760 Td 11 TL\n";
        for (int line = 0; line < 60; ++line)
            draw += "(Line " + std::to_string(line + 1) + " of page " + std::to_string(k + 1) +
                    ": posology, contraindications, interactions and undesirable effects.) '\n";
        draw += "ET";
        objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /Font << /F1 3 0 "
            "R >> >> /Contents " +
            std::to_string(page + 1) + " 0 R >>");
        objects.push_back("<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw +
                          "\nendstream");
    }
    objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count " + std::to_string(pages) + " >>";
    return pdf::testPDFFile(objects);
}

// One page showing one grey picture of side x side pixels, compressed (a few MB at most).
std::string pictureDocument(int side) {
    std::string row(size_t(side), '\x80');
    z_stream z{};
    deflateInit(&z, 9);
    std::string out;
    std::vector<unsigned char> buffer(1 << 20);
    for (int y = 0; y < side; ++y) {
        z.next_in = reinterpret_cast<Bytef*>(row.data());
        z.avail_in = uInt(row.size());
        do {
            z.next_out = buffer.data();
            z.avail_out = uInt(buffer.size());
            deflate(&z, y + 1 == side ? Z_FINISH : Z_NO_FLUSH);
            out.append(reinterpret_cast<char*>(buffer.data()), buffer.size() - z.avail_out);
        } while (z.avail_out == 0);
    }
    deflateEnd(&z);
    std::string draw = "q 595 0 0 842 0 0 cm /Im Do Q";
    return pdf::testPDFFile(
        {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
         "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842] /Resources << /XObject << "
         "/Im 5 0 R >> >> /Contents 4 0 R >>",
         "<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw + "\nendstream",
         "<< /Type /XObject /Subtype /Image /Width " + std::to_string(side) + " /Height " +
             std::to_string(side) +
             " /ColorSpace /DeviceGray /BitsPerComponent 8 /Filter /FlateDecode /Length " +
             std::to_string(out.size()) + " >>\nstream\n" + out + "\nendstream"});
}

bool havePdftoppm() {
    return std::system("command -v pdftoppm >/dev/null 2>&1") == 0;
}

double run(const std::string& command) {
    return bench::seconds([&] {
        if (std::system(command.c_str()) != 0) {
            std::fprintf(stderr, "failed: %s\n", command.c_str());
            std::exit(3);
        }
    });
}

bool waitFor(const std::function<bool()>& done) {
    return ns::RunLoop::mainRunLoop().runUntil(done, 600) || done();
}

// Every page as the reader shows it: one page view each, rendered on the queue.
double readerPages(const std::string& path, int pages) {
    std::vector<std::shared_ptr<reader::ContentView>> views;
    double s = bench::seconds([&] {
        for (int p = 1; p <= pages; ++p)
            views.push_back(std::make_shared<reader::ContentView>(ui::Rect(4, 0, 367, 667), path, p, ""));
        if (!waitFor([&] {
                for (auto& v : views)
                    if (!v->pageImage())
                        return false;
                return true;
            })) {
            std::fprintf(stderr, "pages did not arrive\n");
            std::exit(4);
        }
    });
    return s;
}

double readerThumbs(const std::string& path, int pages) {
    std::vector<std::shared_ptr<reader::ThumbView>> cells;
    return bench::seconds([&] {
        for (int p = 1; p <= pages; ++p) {
            auto cell = std::make_shared<reader::ThumbView>(ui::Rect(0, 0, 138, 138));
            cells.push_back(cell);
            auto request = reader::ThumbRequest::newForViewFileURLPasswordGuidPageSize(
                cell, path, "", "BENCH", p, ui::Size{138, 138});
            reader::ThumbCache::sharedInstance().thumbRequestPriority(request, true);
        }
        if (!waitFor([&] {
                for (auto& c : cells)
                    if (!c->image())
                        return false;
                return true;
            })) {
            std::fprintf(stderr, "thumbnails did not arrive\n");
            std::exit(4);
        }
    });
}

} // namespace

int main(int argc, char** argv) {
    const int pages = bench::countArgument(
        argc, argv, 1,
        "The reader's page and thumbnail renders of a document of COUNT text pages, in seconds and as a "
        "ratio to poppler's pdftoppm at the same sizes when poppler-utils is installed (1 = as fast; "
        "targets <= 1.2); then the peak memory of a page holding one 20,000 x 20,000 picture.",
        36);
    bool pass = true;
    std::string folder = bench::makeFolder("reader-bench");
    std::string path = folder + "/doc.pdf";
    std::ofstream(path, std::ios::binary) << textDocument(pages);
    ns::Sandbox::setHome(folder + "/home");
    bool reference = havePdftoppm();

    auto pagesRun = bench::inChild([&] { return readerPages(path, pages); });
    auto thumbsRun = bench::inChild([&] { return readerThumbs(path, pages); });
    std::printf("reader pages:      %d pages in %.3f s\n", pages, pagesRun.seconds);
    std::printf("reader thumbnails: %d thumbnails in %.3f s\n", pages, thumbsRun.seconds);
    if (reference) {
        double popplerPages =
            run("pdftoppm -scale-to-x 367 -scale-to-y -1 '" + path + "' '" + folder + "/p'");
        double popplerThumbs = run("pdftoppm -png -scale-to 138 '" + path + "' '" + folder + "/t'");
        std::printf("pages:      %.2f x pdftoppm (%.3f s)\n", pagesRun.seconds / popplerPages, popplerPages);
        std::printf("thumbnails: %.2f x pdftoppm -png (%.3f s)\n", thumbsRun.seconds / popplerThumbs,
                    popplerThumbs);
        pass = pagesRun.seconds / popplerPages <= 1.2 && thumbsRun.seconds / popplerThumbs <= 1.2;
    } else {
        std::printf("pdftoppm not installed (poppler-utils): no reference ratios\n");
    }

    std::string picture = folder + "/picture.pdf";
    std::ofstream(picture, std::ios::binary) << pictureDocument(20000);
    // Drawn or refused: either way the queue empties.
    auto pictureRun = bench::inChild([&] {
        return bench::seconds([&] {
            auto view = std::make_shared<reader::ContentView>(ui::Rect(4, 0, 367, 667), picture, 1, "");
            waitFor([] { return reader::ThumbQueue::sharedInstance().operationCount() == 0; });
        });
    });
    std::printf("page of a 20,000 x 20,000 picture (%.1f MB file): %.3f s, peak %.0f MB\n",
                double(std::filesystem::file_size(picture)) / 1e6, pictureRun.seconds,
                double(pictureRun.peakKilobytes) / 1024);
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return pass ? 0 : 1;
}
