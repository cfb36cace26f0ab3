/*
 * Carries the choice of a document across a scene change. OpenDocument stores the number in a
 * static, which outlives the scene's objects, and loads a viewer scene; there Start looks the
 * number up in Documents, fills in the viewer and only then activates it. FetchUrlText serves as a
 * connectivity probe that decides between the two viewer scenes for one document, and ReturnToMenu
 * leads back.
 */
#include "DocumentViewerController.h"

#include "engine/BuildData.h"
#include "engine/SceneManager.h"
#include "engine/web/HttpWebRequest.h"
#include "engine/web/StreamReader.h"

using namespace engine;

int DocumentViewerController::SelectedDocumentIndex = 0;
Ref<DocumentViewerController> DocumentViewerController::Instance;

const ClassInfo& DocumentViewerController::Class() {
    static const ClassInfo info = ClassBuilder<DocumentViewerController>("DocumentViewerController")
                                      .base<MonoBehaviour>()
                                      .field("Folder", &DocumentViewerController::Folder)
                                      .field("Documents", &DocumentViewerController::Documents)
                                      .field("MenuSceneName", &DocumentViewerController::MenuSceneName)
                                      .field("ViewerControls", &DocumentViewerController::ViewerControls)
                                      .method("ReturnToMenu", &DocumentViewerController::ReturnToMenu)
                                      .build();
    return info;
}

// The build's text is only the starting value, as MenuSceneName is also a registered field.
DocumentViewerController::DocumentViewerController() : MenuSceneName(BuildData::text("MenuSceneName")) {}

namespace {
std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
    // An empty search string matches at every position, so the loop below would never end.
    if (from.empty())
        return s;
    // The search resumes behind the inserted text, so a replacement that contains the search
    // string is not replaced again.
    for (std::size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size())
        s.replace(pos, from.size(), to);
    return s;
}
} // namespace

void DocumentViewerController::OpenDocument(int index) {
    SelectedDocumentIndex = index;
    std::string scene = BuildData::text("ViewerSceneName");
    // The number is tested first, so other documents never wait for the network. An answer with an
    // empty body still counts as connected, because the result is padded to 80 characters.
    if (index == 8 && !FetchUrlText(BuildData::text("ConnectivityAddress")).empty())
        scene = BuildData::text("OnlineViewerSceneName");
    SceneManager::LoadScene(scene);
}

std::string DocumentViewerController::FetchUrlText(const std::string& address) {
    std::string result;
    auto request = web::HttpWebRequest::Create(address);
    // The build gives seconds and the request takes milliseconds: 1.5 becomes 1500.
    request->setTimeout(static_cast<int>(BuildData::number("ConnectivityTimeoutSeconds") * 1000));
    request->setMaximumAutomaticRedirections(static_cast<int>(BuildData::number("ConnectivityMaxRedirects")));
    try {
        auto response = request->GetResponse();
        const int status = response->StatusCode();
        if (status > 298 || status < 200) {
            response->Close();
            return "";
        }
        web::StreamReader reader(*response);
        // Zeroed because a single read may deliver fewer than 80 characters, and all 80 are
        // converted below.
        char16_t buffer[80] = {};
        reader.Read(buffer, 0, 80);
        // All 80 characters, the NULs after what the read delivered included.
        result = web::StreamReader::ToUtf8(buffer, 80);
        reader.Close();
        response->Close();
    } catch (...) {
        // Any exception, a time-out included, turns into the empty result, which OpenDocument
        // takes as offline.
        return "";
    }
    return result;
}

void DocumentViewerController::Start() {
    Instance = Ref<DocumentViewerController>(this);
    auto viewer = ViewerControls->Viewer;
    viewer->Folder = Folder;
    // The first entry with the number wins. Without a match the viewer keeps its address and file
    // name and is still activated.
    for (const auto& entry : Documents)
        if (entry.Id == SelectedDocumentIndex) {
            viewer->WebAddress = entry.DocumentName;
            viewer->FileName = replaceAll(entry.DocumentName, BuildData::text("DocumentNameReplace"),
                                          BuildData::text("DocumentNameReplacement")) +
                               BuildData::text("DocumentFileSuffix");
            break;
        }
    // Comes last, so that whatever the viewer does on activation already finds its folder, address
    // and file name set.
    viewer->gameObject()->SetActive(true);
}

void DocumentViewerController::ReturnToMenu() {
    SceneManager::LoadScene(MenuSceneName);
}
