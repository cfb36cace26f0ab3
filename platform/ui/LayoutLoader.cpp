/*
 * Turns a JSON layout into a tree of views and ties it to an owner. The text is parsed, then
 * Loader::build creates the views, applies their keys and queues outlets, actions and delegates in
 * pending_. Once the whole tree exists, bind works through that queue, and awakeFromNib runs last.
 * With no owner, the root view takes that role with its own binding table. Mistakes in the layout
 * end the load with a LayoutError naming the layout and, where known, the view's position.
 */
#include "ui/LayoutLoader.h"

#include "foundation/Bundle.h"
#include "foundation/Data.h"
#include "ui/ActivityIndicatorView.h"
#include "ui/Button.h"
#include "ui/Carousel.h"
#include "ui/ImageView.h"
#include "ui/Label.h"
#include "ui/LayoutBindings.h"
#include "ui/ProgressView.h"
#include "ui/SearchBar.h"
#include "ui/TableView.h"
#include "ui/TableViewCell.h"
#include "ui/TextField.h"
#include "ui/TextView.h"
#include "ui/ViewClassRegistry.h"

#include <nlohmann/json.hpp>

#include <cxxabi.h>

#include <cstdlib>
#include <functional>
#include <set>
#include <typeinfo>

namespace ui {

namespace {

using json = nlohmann::json;

// What one view still needs from the owner, kept from build until bind. path is the position shown
// in error messages, an empty outlet means none was asked for, and each action pairs an event mask
// with the name to look up.
struct Pending {
    std::string path;
    std::shared_ptr<View> view;
    std::string outlet;
    std::vector<std::pair<unsigned, std::string>> actions;
    std::vector<std::string> delegates; // "delegate", "dataSource"
};

// Handles a single load: build fills pending_, bind reads it afterwards, and nothing clears it.
class Loader {
public:
    explicit Loader(std::string name) : name_(std::move(name)) {}

    // Gives messages such as: layout "Home", root.subviews[0] (Label @title): unknown key. Being
    // noreturn, it lets color and choice end without a return value and lets callers use a pointer
    // right after checking it.
    [[noreturn]] void fail(const std::string& path, const std::string& message) const {
        throw LayoutError("layout \"" + name_ + "\", " + path + ": " + message);
    }

    // Creates the view for j, applies its keys, queues its bindings, then calls itself for the
    // subviews. path grows by one step per level, as in root.subviews[0].subviews[2], and depth
    // counts the same levels from 1 at the root.
    std::shared_ptr<View> build(const json& j, const std::string& path, int depth = 1) {
        if (!j.is_object())
            fail(path, "a view must be a JSON object");
        if (depth > LayoutLoader::MaximumDepth)
            fail(path, "views nested more than " + std::to_string(LayoutLoader::MaximumDepth) + " deep");
        // A missing class means a plain View. A class that is no string makes value throw a json
        // exception, which loadLayoutFromText turns into a LayoutError.
        std::string cls = j.value("class", std::string("View"));
        auto view = makeViewOfClass(cls);
        if (!view)
            fail(path, "unknown view class \"" + cls + "\"");
        // Adds class and outlet to the position, as in root.subviews[1] (Button @close). The
        // contains test must come first, as operator[] on a const json requires the key to exist.
        // An outlet that is no plain string is left out, so composing the text does not throw.
        std::string where =
            path + " (" + cls +
            (j.contains("outlet") && j["outlet"].is_string() ? " @" + j["outlet"].get<std::string>()
                                                             : std::string()) +
            ")";
        Pending pending{where, view, "", {}, {}};
        std::set<std::string> allowed = allowedKeys(*view);
        // The library's default object type is a sorted map, so keys are applied in alphabetical
        // order, not as written in the file: font before text, title before type. A setter must
        // not count on a key that sorts later.
        for (auto& [key, value] : j.items()) {
            // Turns a misspelt key into an error instead of a setting silently ignored, and
            // guarantees the casts that apply relies on.
            if (!allowed.count(key))
                fail(where, "unknown key \"" + key + "\" for a view of class " + cls);
            apply(*view, key, value, where, pending);
        }
        // Queued ahead of its subviews, so bind meets a parent before its children. pending is
        // moved from here and must not be read below.
        pending_.push_back(std::move(pending));
        if (j.contains("subviews")) {
            const json& subs = j["subviews"];
            if (!subs.is_array())
                fail(where, "\"subviews\" must be an array");
            // A cell's views go into its content view, as the platform's cells keep them.
            View* parent = view.get();
            if (auto* cell = dynamic_cast<TableViewCell*>(view.get()))
                parent = cell->contentView().get();
            // Each child is complete, with its own subviews, before it is attached. The children
            // extend path rather than where, so class names do not pile up in deep positions.
            for (size_t i = 0; i < subs.size(); ++i)
                parent->addSubview(build(subs[i], path + ".subviews[" + std::to_string(i) + "]", depth + 1));
        }
        return view;
    }

    // Connects the queued views to target by looking their names up in bindings and, through it,
    // in the base class's table. Names are compared whole, so the colon in "closeClicked:" counts.
    // A name found in neither ends the load, since missing throws.
    void bind(Responder* target, const LayoutBindings* bindings, const std::string& targetClass) {
        auto missing = [&](const Pending& p, const std::string& what) {
            fail(p.path, "the class " + targetClass + " has no " + what);
        };
        for (auto& p : pending_) {
            if (!p.outlet.empty()) {
                p.view->setOutletName(p.outlet);
                auto* e = bindings && target ? bindings->find(LayoutBindings::Entry::Kind::Outlet, p.outlet)
                                             : nullptr;
                if (!e)
                    missing(p, "outlet \"" + p.outlet + "\"");
                // Stores the view in the target's field. It gives false when the field is of
                // another view type, such as a Label for a Button field, or when the target is not
                // of the class the table was written for.
                if (!e->bindOutlet(*target, p.view))
                    fail(p.path, "the outlet \"" + p.outlet + "\" of " + targetClass +
                                     " does not take a view of this class");
            }
            for (auto& [events, name] : p.actions) {
                auto* e =
                    bindings && target ? bindings->find(LayoutBindings::Entry::Kind::Action, name) : nullptr;
                if (!e)
                    missing(p, "action \"" + name + "\"");
                // The cast does not give null: allowedKeys admits "actions" for a Control only, so
                // a queued action belongs to one.
                auto* control = dynamic_cast<Control*>(p.view.get());
                control->addActionForControlEvents(e->makeAction(*target), events);
            }
            for (auto& which : p.delegates)
                bindDelegate(p, which, target, targetClass);
        }
    }

private:
    // Makes the target the delegate or data source of the view, after checking that it implements
    // the interface this type of view needs. The order of the casts decides for a view matching
    // several types: table and carousel are tried before ScrollView, which accepts a plain scroll
    // view delegate.
    void bindDelegate(const Pending& p, const std::string& which, Responder* target,
                      const std::string& targetClass) {
        // shared_from_this needs the target to be held by a shared_ptr already and throws
        // std::bad_weak_ptr otherwise. An owner named as delegate therefore cannot load its layout
        // from its own constructor.
        std::shared_ptr<Responder> t = target ? target->shared_from_this() : nullptr;
        auto refuse = [&](const std::string& protocol) {
            fail(p.path, "the " + which + " is the owner, but " + targetClass + " is no " + protocol);
        };
        if (auto table = std::dynamic_pointer_cast<TableView>(p.view)) {
            if (which == "dataSource") {
                auto ds = std::dynamic_pointer_cast<TableViewDataSource>(t);
                if (!ds)
                    refuse("table data source");
                table->setDataSource(ds);
            } else {
                auto d = std::dynamic_pointer_cast<TableViewDelegate>(t);
                if (!d)
                    refuse("table delegate");
                table->setDelegate(d);
            }
        } else if (auto carousel = std::dynamic_pointer_cast<Carousel>(p.view)) {
            if (which == "dataSource") {
                auto ds = std::dynamic_pointer_cast<CarouselDataSource>(t);
                if (!ds)
                    refuse("carousel data source");
                carousel->setDataSource(ds);
            } else {
                auto d = std::dynamic_pointer_cast<CarouselDelegate>(t);
                if (!d)
                    refuse("carousel delegate");
                carousel->setDelegate(d);
            }
        } else if (auto sv = std::dynamic_pointer_cast<ScrollView>(p.view)) {
            // From here on which can only be "delegate", since allowedKeys admits "dataSource" for
            // tables and carousels alone.
            auto d = std::dynamic_pointer_cast<ScrollViewDelegate>(t);
            if (!d)
                refuse("scroll view delegate");
            sv->setDelegate(d);
        } else if (auto tf = std::dynamic_pointer_cast<TextField>(p.view)) {
            auto d = std::dynamic_pointer_cast<TextFieldDelegate>(t);
            if (!d)
                refuse("text field delegate");
            tf->setDelegate(d);
        } else if (auto sb = std::dynamic_pointer_cast<SearchBar>(p.view)) {
            auto d = std::dynamic_pointer_cast<SearchBarDelegate>(t);
            if (!d)
                refuse("search bar delegate");
            sb->setDelegate(d);
        }
    }

    // Collects the keys a view accepts: a common set plus those of each type it can be cast to, so
    // a subclass keeps the keys of its base. A new key needs an entry here and a branch in apply.
    // Listed here alone it would be accepted and do nothing, as that chain has no final else.
    static std::set<std::string> allowedKeys(View& v) {
        std::set<std::string> k{"class",
                                "frame",
                                "hidden",
                                "alpha",
                                "backgroundColor",
                                "tintColor",
                                "userInteractionEnabled",
                                "tag",
                                "clipsToBounds",
                                "cornerRadius",
                                "borderWidth",
                                "borderColor",
                                "contentMode",
                                "outlet",
                                "subviews"};
        auto add = [&](std::initializer_list<const char*> keys) { k.insert(keys.begin(), keys.end()); };
        if (dynamic_cast<Label*>(&v))
            add({"text", "textColor", "font", "alignment", "lines", "adjustsFontSizeToFitWidth",
                 "minimumScaleFactor"});
        if (dynamic_cast<Control*>(&v))
            add({"actions", "enabled", "selected"});
        if (dynamic_cast<Button*>(&v))
            add({"title", "titleColor", "image", "backgroundImage", "font", "type", "lines", "alignment"});
        if (dynamic_cast<ImageView*>(&v))
            add({"image"});
        if (dynamic_cast<Carousel*>(&v))
            add({"dataSource", "delegate"});
        if (dynamic_cast<ScrollView*>(&v))
            add({"contentSize", "paging", "scrollEnabled", "minimumZoomScale", "maximumZoomScale",
                 "delegate"});
        if (dynamic_cast<TextView*>(&v))
            add({"text", "textColor", "font", "alignment", "editable"});
        if (dynamic_cast<TextField*>(&v))
            add({"text", "placeholder", "textColor", "font", "alignment", "secure", "keyboard", "delegate",
                 "border"});
        if (dynamic_cast<SearchBar*>(&v))
            add({"text", "placeholder", "delegate", "barTintColor", "showsCancelButton"});
        if (dynamic_cast<TableView*>(&v))
            add({"rowHeight", "estimatedRowHeight", "dataSource", "allowsSelection"});
        if (dynamic_cast<TableViewCell*>(&v))
            add({"accessoryType", "selectionStyle"});
        if (dynamic_cast<ProgressView*>(&v))
            add({"progress", "progressTintColor", "trackTintColor"});
        if (dynamic_cast<ActivityIndicatorView*>(&v))
            add({"animating", "hidesWhenStopped", "color", "style"});
        return k;
    }

    double number(const json& v, const std::string& path, const std::string& key) const {
        if (!v.is_number())
            fail(path, "\"" + key + "\" must be a number");
        return v.get<double>();
    }
    bool boolean(const json& v, const std::string& path, const std::string& key) const {
        if (!v.is_boolean())
            fail(path, "\"" + key + "\" must be true or false");
        return v.get<bool>();
    }
    // Gives a text as written or looked up in the bundle. The object form counts only with
    // "localized" as its single key and a string as its value. Colour names, choices and image
    // names are read through here too, so they accept both forms.
    std::string text(const json& v, const std::string& path, const std::string& key) const {
        // {"localized": "strlocKey"}: the key's text in the main bundle's strings.
        if (v.is_object() && v.size() == 1 && v.contains("localized") && v["localized"].is_string())
            return ns::Bundle::mainBundle().localizedStringForKeyValueTable(v["localized"].get<std::string>(),
                                                                            "", "");
        if (!v.is_string())
            fail(path, "\"" + key + "\" must be a text or {\"localized\": key}");
        return v.get<std::string>();
    }

    // Tries three forms in turn: an array of 3 or 4 numbers, a name, then hex digits. Array
    // components are passed on as given, without dividing by 255, and a missing alpha is 1, so [1,
    // 0.5, 0] is an opaque orange.
    Color color(const json& v, const std::string& path, const std::string& key) const {
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            double c[4] = {0, 0, 0, 1};
            for (size_t i = 0; i < v.size(); ++i)
                c[i] = number(v[i], path, key);
            return Color::colorWithRedGreenBlueAlpha(c[0], c[1], c[2], c[3]);
        }
        std::string s = text(v, path, key);
        static const std::map<std::string, Color> named{
            {"white", Color::whiteColor()},       {"black", Color::blackColor()},
            {"clear", Color::clearColor()},       {"red", Color::redColor()},
            {"green", Color::greenColor()},       {"blue", Color::blueColor()},
            {"gray", Color::grayColor()},         {"lightGray", Color::lightGrayColor()},
            {"darkGray", Color::darkGrayColor()}, {"yellow", Color::yellowColor()},
            {"orange", Color::orangeColor()},
        };
        if (auto it = named.find(s); it != named.end())
            return it->second;
        // Only the full forms of 7 or 9 characters count, so "#fff" is refused. Checking the
        // digits first matters because stoi throws on text that is no number and stops without
        // complaint at a bad second digit.
        if (s.size() == 7 || s.size() == 9) {
            if (s[0] == '#' && s.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos) {
                // Reads the two digits at i as a fraction of 255. In "#ff800080" the offsets 1, 3,
                // 5 and 7 hold 255, 128, 0 and 128, giving 1, about 0.502, 0 and an alpha of about
                // 0.502.
                auto byte = [&](size_t i) { return std::stoi(s.substr(i, 2), nullptr, 16) / 255.0; };
                return Color::colorWithRedGreenBlueAlpha(byte(1), byte(3), byte(5),
                                                         s.size() == 9 ? byte(7) : 1.0);
            }
        }
        fail(path, "\"" + key + "\" must be \"#rrggbb\", \"#rrggbbaa\", a colour name or [r, g, b(, a)]");
    }

    Rect rect(const json& v, const std::string& path, const std::string& key) const {
        if (!v.is_array() || v.size() != 4)
            fail(path, "\"" + key + "\" must be [x, y, width, height]");
        return Rect(number(v[0], path, key), number(v[1], path, key), number(v[2], path, key),
                    number(v[3], path, key));
    }

    // A bare number means the system font of that size. In the object form a missing "bold" counts
    // as false, because the && stops before boolean is asked.
    Font font(const json& v, const std::string& path) const {
        if (v.is_number())
            return Font::systemFontOfSize(v.get<double>());
        if (!v.is_object() || !v.contains("size"))
            fail(path, "\"font\" must be a size or {\"size\": N, \"bold\": true|false}");
        // Refused so that a misspelt "bold" does not pass as a regular font.
        for (auto& [k, x] : v.items())
            if (k != "size" && k != "bold")
                fail(path, "unknown key \"" + k + "\" in \"font\"");
        return Font(number(v["size"], path, "font"), v.contains("bold") && boolean(v["bold"], path, "font"));
    }

    // Returns the enumerator paired with the text; case counts, so "Left" does not match "left".
    // names gathers the options passed over, so when none matches it holds the full list for the
    // message, such as: left, center, right.
    template <class E>
    E choice(const json& v, const std::string& path, const std::string& key,
             std::initializer_list<std::pair<const char*, E>> options) const {
        std::string s = text(v, path, key);
        std::string names;
        for (auto& [n, e] : options) {
            if (s == n)
                return e;
            names += std::string(names.empty() ? "" : ", ") + n;
        }
        fail(path, "\"" + key + "\" must be one of " + names);
    }

    // Finds the file and decodes it as separate steps, so that a missing picture and an unreadable
    // one get different messages. The pointer returned is never null.
    std::shared_ptr<Image> image(const json& v, const std::string& path, const std::string& key) const {
        std::string n = text(v, path, key);
        auto file = Image::bundlePathForImageNamed(n);
        if (!file)
            fail(path, "no image named \"" + n + "\" in the bundle");
        auto img = Image::imageWithContentsOfFile(*file);
        if (!img)
            fail(path, "the image \"" + n + "\" (" + *file + ") cannot be read as a picture");
        return img;
    }

    TextAlignment alignment(const json& v, const std::string& path) const {
        return choice<TextAlignment>(v, path, "alignment",
                                     {{"left", TextAlignment::Left},
                                      {"center", TextAlignment::Center},
                                      {"right", TextAlignment::Right}});
    }

    // Applies one key to the view. Each cast gives null for a type the view is not; branches that
    // use one unchecked rely on build having tested the key against allowedKeys, which admits
    // "secure" for a TextField only, for example. Outlets, actions and delegates are just noted in
    // pending, because the owner takes no part until bind.
    void apply(View& view, const std::string& key, const json& v, const std::string& path, Pending& pending) {
        auto* label = dynamic_cast<Label*>(&view);
        auto* button = dynamic_cast<Button*>(&view);
        auto* control = dynamic_cast<Control*>(&view);
        auto* imageView = dynamic_cast<ImageView*>(&view);
        auto* scroll = dynamic_cast<ScrollView*>(&view);
        auto* textView = dynamic_cast<TextView*>(&view);
        auto* field = dynamic_cast<TextField*>(&view);
        auto* search = dynamic_cast<SearchBar*>(&view);
        auto* table = dynamic_cast<TableView*>(&view);
        auto* cell = dynamic_cast<TableViewCell*>(&view);
        auto* progress = dynamic_cast<ProgressView*>(&view);
        auto* spinner = dynamic_cast<ActivityIndicatorView*>(&view);

        if (key == "class" || key == "subviews")
            return;
        if (key == "frame") {
            view.setFrame(rect(v, path, key));
            // A cell's frame also sets its preferred height, so [0, 0, 320, 64] asks for 64. This
            // has to follow setFrame, as the height is read back from the view.
            if (cell)
                cell->setPreferredHeight(view.frame().height());
        } else if (key == "hidden") {
            view.setHidden(boolean(v, path, key));
        } else if (key == "alpha") {
            view.setAlpha(number(v, path, key));
        } else if (key == "backgroundColor") {
            view.setBackgroundColor(color(v, path, key));
        } else if (key == "tintColor") {
            view.setTintColor(color(v, path, key));
        } else if (key == "userInteractionEnabled") {
            view.setUserInteractionEnabled(boolean(v, path, key));
        } else if (key == "tag") {
            view.setTag(long(number(v, path, key)));
        } else if (key == "clipsToBounds") {
            view.setClipsToBounds(boolean(v, path, key));
        } else if (key == "cornerRadius") {
            view.layer()->setCornerRadius(number(v, path, key));
        } else if (key == "borderWidth") {
            view.layer()->setBorderWidth(number(v, path, key));
        } else if (key == "borderColor") {
            view.layer()->setBorderColor(color(v, path, key));
        } else if (key == "contentMode") {
            view.setContentMode(
                choice<ViewContentMode>(v, path, key,
                                        {{"scaleToFill", ViewContentMode::ScaleToFill},
                                         {"scaleAspectFit", ViewContentMode::ScaleAspectFit},
                                         {"scaleAspectFill", ViewContentMode::ScaleAspectFill},
                                         {"center", ViewContentMode::Center},
                                         {"top", ViewContentMode::Top},
                                         {"bottom", ViewContentMode::Bottom},
                                         {"left", ViewContentMode::Left},
                                         {"right", ViewContentMode::Right}}));
        } else if (key == "outlet") {
            pending.outlet = text(v, path, key);
        } else if (key == "actions") {
            if (!v.is_object())
                fail(path, "\"actions\" must map events to action names");
            for (auto& [event, name] : v.items()) {
                // The event name is an object key and so a plain string; wrapping it as json lets
                // choice check it like other values. Each event gets its own entry, so two events
                // may name the same action.
                unsigned e = choice<unsigned>(json(event), path, "actions",
                                              {{"touchUpInside", ControlEventTouchUpInside},
                                               {"touchDown", ControlEventTouchDown},
                                               {"valueChanged", ControlEventValueChanged},
                                               {"editingChanged", ControlEventEditingChanged}});
                pending.actions.emplace_back(e, text(name, path, "actions"));
            }
        } else if (key == "delegate" || key == "dataSource") {
            // The owner is the only object a layout can name, so remembering the key is enough.
            if (text(v, path, key) != "owner")
                fail(path, "\"" + key + "\" can only be \"owner\"");
            pending.delegates.push_back(key);
        } else if (key == "enabled") {
            control->setEnabled(boolean(v, path, key));
        } else if (key == "selected") {
            control->setSelected(boolean(v, path, key));
        } else if (key == "text") {
            std::string t = text(v, path, key);
            if (label)
                label->setText(t);
            else if (textView)
                textView->setText(t);
            else if (field)
                field->setText(t);
            else if (search)
                search->setText(t);
        } else if (key == "textColor") {
            Color c = color(v, path, key);
            if (label)
                label->setTextColor(c);
            else if (textView)
                textView->setTextColor(c);
            else if (field)
                field->setTextColor(c);
        } else if (key == "font") {
            Font f = font(v, path);
            // For a button, font, alignment and lines go to its title label.
            if (label)
                label->setFont(f);
            else if (button)
                button->titleLabel()->setFont(f);
            else if (textView)
                textView->setFont(f);
            else if (field)
                field->setFont(f);
        } else if (key == "alignment") {
            TextAlignment a = alignment(v, path);
            if (label)
                label->setTextAlignment(a);
            else if (button)
                button->titleLabel()->setTextAlignment(a);
            else if (textView)
                textView->setTextAlignment(a);
            else if (field)
                field->setTextAlignment(a);
        } else if (key == "lines") {
            // Any fraction is cut off, so 2.7 gives 2 lines. For a label, 0 means as many lines as
            // the text needs.
            int n = int(number(v, path, key));
            if (label)
                label->setNumberOfLines(n);
            else if (button)
                button->titleLabel()->setNumberOfLines(n);
        } else if (key == "adjustsFontSizeToFitWidth") {
            label->setAdjustsFontSizeToFitWidth(boolean(v, path, key));
        } else if (key == "minimumScaleFactor") {
            label->setMinimumScaleFactor(number(v, path, key));
        } else if (key == "title") {
            // A layout sets a button's title, title colour and images for the normal state only;
            // other states have no key.
            button->setTitleForState(text(v, path, key), ControlState::Normal);
        } else if (key == "titleColor") {
            button->setTitleColorForState(color(v, path, key), ControlState::Normal);
        } else if (key == "image") {
            if (button)
                button->setImageForState(image(v, path, key), ControlState::Normal);
            else if (imageView)
                imageView->setImage(image(v, path, key));
        } else if (key == "backgroundImage") {
            button->setBackgroundImageForState(image(v, path, key), ControlState::Normal);
        } else if (key == "type") {
            button->setButtonType(choice<ButtonType>(
                v, path, key, {{"custom", ButtonType::Custom}, {"system", ButtonType::System}}));
        } else if (key == "contentSize") {
            if (!v.is_array() || v.size() != 2)
                fail(path, "\"contentSize\" must be [width, height]");
            scroll->setContentSize(Size{number(v[0], path, key), number(v[1], path, key)});
        } else if (key == "paging") {
            scroll->setPagingEnabled(boolean(v, path, key));
        } else if (key == "scrollEnabled") {
            scroll->setScrollEnabled(boolean(v, path, key));
        } else if (key == "minimumZoomScale") {
            scroll->setMinimumZoomScale(number(v, path, key));
        } else if (key == "maximumZoomScale") {
            scroll->setMaximumZoomScale(number(v, path, key));
        } else if (key == "editable") {
            textView->setEditable(boolean(v, path, key));
        } else if (key == "placeholder") {
            // allowedKeys admits "placeholder" for a TextField or a SearchBar alone, so a view
            // that is no field must be a search bar.
            if (field)
                field->setPlaceholder(text(v, path, key));
            else
                search->setPlaceholder(text(v, path, key));
        } else if (key == "secure") {
            field->setSecureTextEntry(boolean(v, path, key));
        } else if (key == "border") {
            field->setBorder(boolean(v, path, key));
        } else if (key == "keyboard") {
            field->setKeyboardType(choice<KeyboardType>(v, path, key,
                                                        {{"default", KeyboardType::Default},
                                                         {"email", KeyboardType::EmailAddress},
                                                         {"number", KeyboardType::NumberPad},
                                                         {"decimal", KeyboardType::DecimalPad},
                                                         {"phone", KeyboardType::PhonePad},
                                                         {"url", KeyboardType::URL}}));
        } else if (key == "barTintColor") {
            search->setBarTintColor(color(v, path, key));
        } else if (key == "showsCancelButton") {
            search->setShowsCancelButton(boolean(v, path, key));
        } else if (key == "rowHeight") {
            table->setRowHeight(number(v, path, key));
        } else if (key == "estimatedRowHeight") {
            table->setEstimatedRowHeight(number(v, path, key));
        } else if (key == "allowsSelection") {
            table->setAllowsSelection(boolean(v, path, key));
        } else if (key == "accessoryType") {
            cell->setAccessoryType(choice<TableViewCellAccessoryType>(
                v, path, key,
                {{"none", TableViewCellAccessoryType::None},
                 {"disclosureIndicator", TableViewCellAccessoryType::DisclosureIndicator},
                 {"checkmark", TableViewCellAccessoryType::Checkmark},
                 {"detailDisclosureButton", TableViewCellAccessoryType::DetailDisclosureButton}}));
        } else if (key == "selectionStyle") {
            cell->setSelectionStyle(
                choice<TableViewCellSelectionStyle>(v, path, key,
                                                    {{"none", TableViewCellSelectionStyle::None},
                                                     {"default", TableViewCellSelectionStyle::Default},
                                                     {"gray", TableViewCellSelectionStyle::Gray},
                                                     {"blue", TableViewCellSelectionStyle::Blue}}));
        } else if (key == "progress") {
            progress->setProgress(float(number(v, path, key)));
        } else if (key == "progressTintColor") {
            progress->setProgressTintColor(color(v, path, key));
        } else if (key == "trackTintColor") {
            progress->setTrackTintColor(color(v, path, key));
        } else if (key == "animating") {
            // false calls stopAnimating outright. By the alphabetical order this happens before
            // "hidesWhenStopped" and "style" are applied.
            if (boolean(v, path, key))
                spinner->startAnimating();
            else
                spinner->stopAnimating();
        } else if (key == "hidesWhenStopped") {
            spinner->setHidesWhenStopped(boolean(v, path, key));
        } else if (key == "color") {
            spinner->setColor(color(v, path, key));
        } else if (key == "style") {
            spinner->setActivityIndicatorViewStyle(
                choice<ActivityIndicatorViewStyle>(v, path, key,
                                                   {{"white", ActivityIndicatorViewStyle::White},
                                                    {"whiteLarge", ActivityIndicatorViewStyle::WhiteLarge},
                                                    {"gray", ActivityIndicatorViewStyle::Gray}}));
        }
    }

    std::string name_;
    std::vector<Pending> pending_;
};

// Gives a class name without its namespaces for messages: in "ui::Label" the last "::" is at 2, so
// the text from 4 on, "Label", remains. If demangling fails, the raw type name is used.
std::string demangle(const std::type_info& type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string out = status == 0 && name ? name : type.name();
    // __cxa_demangle returns a malloc'ed buffer, freed here once out holds its copy; free accepts
    // the null of a failed call.
    std::free(name);
    if (auto colon = out.rfind("::"); colon != std::string::npos)
        out = out.substr(colon + 2);
    return out;
}

} // namespace

// typeid on a polymorphic reference gives the object's actual class, so an owner passed as
// Responder is reported under its own name.
std::string LayoutLoader::className(const Responder& object) {
    return demangle(typeid(object));
}

bool LayoutLoader::layoutExists(const std::string& name) {
    return ns::Bundle::mainBundle().pathForResourceOfType(name, fileExtension).has_value();
}

// Reads the layout from the bundle and leaves the rest to loadLayoutFromText. A missing or
// unreadable file throws, so the view returned is never null.
std::shared_ptr<View> LayoutLoader::loadLayoutWithOwner(const std::string& name, Responder* owner,
                                                        const LayoutBindings* bindings) {
    auto path = ns::Bundle::mainBundle().pathForResourceOfType(name, fileExtension);
    if (!path)
        throw LayoutError("no layout named \"" + name + "\" (" + name + "." + fileExtension +
                          ") in the bundle");
    std::string refusal;
    auto data = ns::Data::dataWithContentsOfFile(*path, ns::FileLimit::settings, &refusal);
    if (!data)
        throw LayoutError("layout \"" + name + "\": cannot read " + *path + " (" + refusal + ")");
    try {
        return loadLayoutFromText(data->toString(), name, owner, bindings);
    } catch (const LayoutError& e) {
        // Thrown anew to add the file's path, which loadLayoutFromText is not given. Other
        // exception types pass through unchanged.
        throw LayoutError(std::string(e.what()) + " (" + *path + ")");
    }
}

// Loads from text already at hand; name serves only for messages. The order of steps matters: the
// tree is built before the owner is touched, so an unknown key leaves the owner's fields alone,
// and awakeFromNib follows bind, so views find their outlets set.
std::shared_ptr<View> LayoutLoader::loadLayoutFromText(const std::string& text, const std::string& name,
                                                       Responder* owner, const LayoutBindings* bindings) {
    json j;
    try {
        j = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LayoutError("layout \"" + name + "\": not valid JSON: " + e.what());
    }
    Loader loader(name);
    std::shared_ptr<View> root;
    try {
        root = loader.build(j, "root");
    } catch (const json::exception& e) {
        // A value of another kind than its key needs.
        throw LayoutError("layout \"" + name + "\": " + e.what());
    }
    Responder* target = owner;
    // Without an owner the root is its own target, and the bindings passed in give way to the
    // root's table. Names anywhere in the tree then resolve against the root's class.
    if (!target) {
        target = root.get();
        bindings = root->layoutBindings();
    }
    loader.bind(target, bindings, target ? className(*target) : std::string("(no owner)"));
    // A std::function so that it can call itself. Each view wakes after its subviews: for a root
    // holding a label and a button the order is label, button, root.
    std::function<void(View&)> awake = [&](View& v) {
        // Walks a copy, because awakeFromNib may add or remove subviews, which would invalidate a
        // loop over the live list. The copy also keeps the views alive meanwhile.
        for (auto& s : std::vector(v.subviews()))
            awake(*s);
        v.awakeFromNib();
    };
    awake(*root);
    return root;
}

} // namespace ui
