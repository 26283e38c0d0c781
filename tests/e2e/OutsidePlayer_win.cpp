// Plays the Windows game from outside its process, as a player meets it: it starts the
// game, asks Windows where its windows stand and what their frames are, reads the screen
// pixel by pixel, clicks and presses keys through the system's input queue, copies a box's
// text with Ctrl+C, and reads the game's exit code.
//
// Usage: velnary_outside_player GAME.exe FOLDER mouse|keys [maximise] [missing]
//        velnary_outside_player --shortcut FILE.lnk mouse|keys
//   FOLDER     the working folder the game starts in (with a shortcut: the shortcut's own)
//   maximise   the window is maximised before the game: every control keeps its place
//   missing    varo.jpeg is missing from FOLDER: its error box must say so, and nothing else
//   held       varo.jpeg is held open for writing by this program: the game's error box
//              must give the system's reason
//   de         Windows speaks German to this user: so does the game
//   alt        by keys, Exit is pressed as Alt+E
// Prints each step; exit status 0 when every check held, 1 at the first that did not.
#include <windows.h>
#include <objbase.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cwchar>
#include <cwctype>
#include <functional>
#include <string>
#include <vector>

namespace {

struct Game {
    std::wstring title; // the boxes' caption, from the program's file name
    PROCESS_INFORMATION process{};
    HWND window = nullptr;
    POINT client{}; // the client area's top-left corner on the screen
    double scale = 1; // the layout's scale: 1 at 96 pixels per inch with the standard fonts
    bool german = false; // Windows speaks German to this user
};

// A place of the layout (in pixels at 96 pixels per inch) in the window's scaled layout.
int at(const Game& game, int designed)
{
    return static_cast<int>(designed * game.scale + 0.5);
}

[[noreturn]] void fail(const std::wstring& why)
{
    std::fwprintf(stdout, L"FAIL: %ls\n", why.c_str());
    std::fflush(stdout);
    std::exit(1);
}

void step(const std::wstring& what)
{
    std::fwprintf(stdout, L"ok: %ls\n", what.c_str());
    std::fflush(stdout);
}

// Waits for a condition, up to two minutes: as long as a busy machine may take.
bool waitFor(const std::function<bool()>& condition)
{
    for (int i = 0; i < 6000; ++i) {
        if (condition())
            return true;
        Sleep(20);
    }
    return condition();
}

std::wstring titleOf(HWND window)
{
    wchar_t title[256] = {};
    GetWindowTextW(window, title, 256);
    return title;
}

// The process's visible top-level windows.
std::vector<HWND> windowsOf(DWORD process)
{
    struct Search {
        DWORD process;
        std::vector<HWND> found;
    } search{process, {}};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* s = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == s->process && IsWindowVisible(window))
                s->found.push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

// A box of the game: a visible top-level window of its process other than the game window.
HWND boxOf(const Game& game)
{
    for (HWND window : windowsOf(game.process.dwProcessId))
        if (window != game.window)
            return window;
    return nullptr;
}

std::wstring hex(LONG_PTR value)
{
    wchar_t text[32];
    std::swprintf(text, 32, L"0x%llx", static_cast<unsigned long long>(value));
    return text;
}

std::wstring placeText(const RECT& r)
{
    return std::to_wstring(r.left) + L", " + std::to_wstring(r.top) + L" (" + std::to_wstring(r.right - r.left) + L" x " +
           std::to_wstring(r.bottom - r.top) + L")";
}

// The caption a program's boxes bear: its file name without the folder, cut at the first
// ".", every letter after the first in lower case.
std::wstring titleFor(const std::wstring& program)
{
    std::wstring name = program.substr(program.find_last_of(L"\\/") + 1);
    name = name.substr(0, name.find(L'.'));
    for (size_t i = 1; i < name.size(); ++i)
        name[i] = static_cast<wchar_t>(std::towlower(name[i]));
    return name;
}

// ---- the screen, pixel by pixel ----

COLORREF screenPixel(int x, int y)
{
    HDC screen = GetDC(nullptr);
    const COLORREF colour = GetPixel(screen, x, y);
    ReleaseDC(nullptr, screen);
    return colour;
}

COLORREF pixelAt(const Game& game, int x, int y)
{
    return screenPixel(game.client.x + at(game, x), game.client.y + at(game, y));
}

// The screen's pixels in a rectangle of the layout, row by row.
std::vector<COLORREF> capture(const Game& game, int left, int top, int width, int height)
{
    const int x = game.client.x + at(game, left), y = game.client.y + at(game, top);
    const int w = at(game, left + width) - at(game, left), h = at(game, top + height) - at(game, top);
    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), w, -h, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(screen, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HGDIOBJ old = SelectObject(memory, bitmap);
    BitBlt(memory, 0, 0, w, h, screen, x, y, SRCCOPY);
    GdiFlush();
    const auto* pixels = static_cast<const DWORD*>(bits);
    std::vector<COLORREF> result;
    for (int i = 0; i < w * h; ++i) // the section holds blue, green, red
        result.push_back(RGB((pixels[i] >> 16) & 0xff, (pixels[i] >> 8) & 0xff, pixels[i] & 0xff));
    SelectObject(memory, old);
    DeleteObject(bitmap);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return result;
}

const COLORREF cream = RGB(255, 251, 240);
const COLORREF moneyGreen = RGB(192, 220, 192);
const COLORREF red = RGB(255, 0, 0);
const COLORREF white = RGB(255, 255, 255);

struct Cover {
    int left, top;
};
const Cover covers[3] = {{40, 48}, {192, 48}, {344, 48}};

// Inside a cover's bevel: its colour while it shows, the window's cream once it is hidden
// (the picture lies 8 pixels further in).
COLORREF coverColour(const Game& game, int door)
{
    return pixelAt(game, covers[door].left + 3, covers[door].top + 3);
}

// The pixels of a tally's number: equal numbers read alike.
std::vector<COLORREF> numberAt(const Game& game, int top)
{
    return capture(game, 112, top, 20, 13);
}

bool hasInk(const std::vector<COLORREF>& pixels)
{
    for (COLORREF p : pixels)
        if (p != cream)
            return true;
    return false;
}

// ---- input, through the system's queue ----

// A move to the spot, then the press and the release there: each event carries its place,
// so none depends on where the pointer was seen last.
void clickAt(int x, int y)
{
    const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
    INPUT events[3] = {};
    const DWORD flags[3] = {MOUSEEVENTF_MOVE, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP};
    for (int i = 0; i < 3; ++i) {
        events[i].type = INPUT_MOUSE;
        events[i].mi.dx = MulDiv(x, 65535, width - 1);
        events[i].mi.dy = MulDiv(y, 65535, height - 1);
        events[i].mi.dwFlags = flags[i] | MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
    }
    SendInput(3, events, sizeof(INPUT));
}

void clickClient(const Game& game, int x, int y)
{
    clickAt(game.client.x + at(game, x), game.client.y + at(game, y));
}

// `key` pressed (`presses` downs, the ones after the first a held key's repeats) and let go,
// with `held` down around it.
void keys(std::initializer_list<WORD> held, WORD key, int presses = 1)
{
    std::vector<INPUT> events;
    auto add = [&](WORD vk, bool up) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = vk;
        input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC));
        input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
        events.push_back(input);
    };
    for (WORD h : held)
        add(h, false);
    for (int i = 0; i < presses; ++i)
        add(key, false);
    add(key, true);
    for (WORD h : held)
        add(h, true);
    SendInput(static_cast<UINT>(events.size()), events.data(), sizeof(INPUT));
}

// A box's text as Ctrl+C copies it, the way the system's own boxes do.
std::wstring copiedText(HWND box)
{
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        CloseClipboard();
    }
    // The keys go to the foreground window: on a busy machine the box may be up a moment
    // before it is in front.
    if (!waitFor([&] {
            SetForegroundWindow(box);
            return IsWindowVisible(box) && GetForegroundWindow() == box;
        }))
        fail(L"the box never came to the front");
    keys({VK_CONTROL}, 'C');
    std::wstring text;
    waitFor([&] {
        if (!OpenClipboard(nullptr))
            return false;
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            text = static_cast<const wchar_t*>(GlobalLock(data));
            GlobalUnlock(data);
        }
        CloseClipboard();
        return !text.empty();
    });
    return text;
}

// Dismisses a box by its one button, centred below the text, or by Return.
void dismiss(HWND box, bool byMouse, const std::wstring& what)
{
    if (byMouse) {
        RECT client{};
        GetClientRect(box, &client);
        POINT bottom{(client.left + client.right) / 2, client.bottom - 20};
        ClientToScreen(box, &bottom);
        clickAt(bottom.x, bottom.y);
    } else {
        SetForegroundWindow(box);
        keys({}, VK_RETURN);
    }
    if (!waitFor([&] { return !IsWindow(box) || !IsWindowVisible(box); }))
        fail(what + L" did not go");
}

// ---- the checks ----

void expectPlace(HWND window, LONG left, LONG top, const std::wstring& what)
{
    RECT r{};
    GetWindowRect(window, &r);
    if (r.left != left || r.top != top)
        fail(what + L" stands at " + placeText(r) + L", not at " + std::to_wstring(left) + L", " + std::to_wstring(top));
    step(what + L" at " + placeText(r));
}

void expectFrame(HWND window)
{
    const LONG_PTR style = GetWindowLongPtrW(window, GWL_STYLE);
    const LONG_PTR wanted = WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
    if ((style & wanted) != wanted || (style & WS_THICKFRAME))
        fail(L"the window's frame has the style " + hex(style) +
             L": wanted a caption, the system menu, minimise and maximise, and no sizing border");
    // Where a sizing border would be, the frame answers as a plain border.
    RECT r{};
    GetWindowRect(window, &r);
    const LRESULT edge = SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, r.bottom - 1));
    if (edge == HTBOTTOMRIGHT || edge == HTRIGHT || edge == HTBOTTOM)
        fail(L"the frame's bottom-right corner resizes the window (hit test " + std::to_wstring(edge) + L")");
    step(L"a single fixed border with minimise, maximise and close (style " + hex(style) + L")");
}

void expectFirstGame(const Game& game)
{
    if (!waitFor([&] {
            return coverColour(game, 0) == moneyGreen && coverColour(game, 1) == moneyGreen &&
                   coverColour(game, 2) == moneyGreen && pixelAt(game, 98, 18) == white;
        }))
        fail(L"the first game is not laid out: covers and prompt not as they should be");
    const auto won = numberAt(game, 312), lost = numberAt(game, 328), total = numberAt(game, 352);
    if (!hasInk(won) || won != lost || won != total)
        fail(L"the three tallies do not read alike before the first game");
    step(L"three green covers, \"Choose a door:\" on white, and three alike tallies");
}

void maximise(Game& game)
{
    // The whole layout, as the screen shows it: it must read the same once maximised.
    const std::vector<COLORREF> layout = capture(game, 0, 0, 523, 435);
    RECT before{};
    GetWindowRect(game.window, &before);
    // The frame's own maximise button: where the frame says it is, or else the second
    // button from the right of the title bar.
    TITLEBARINFOEX bar{};
    bar.cbSize = sizeof bar;
    SendMessageW(game.window, WM_GETTITLEBARINFOEX, 0, reinterpret_cast<LPARAM>(&bar));
    RECT button = bar.rgrect[3];
    if (button.right <= button.left) {
        TITLEBARINFO title{};
        title.cbSize = sizeof title;
        if (!GetTitleBarInfo(game.window, &title))
            fail(L"the frame has no title bar");
        const int width = GetSystemMetrics(SM_CXSIZE);
        button = {title.rcTitleBar.right - 2 * width, title.rcTitleBar.top, title.rcTitleBar.right - width,
                  title.rcTitleBar.bottom};
    }
    clickAt((button.left + button.right) / 2, (button.top + button.bottom) / 2);
    if (!waitFor([&] { return IsZoomed(game.window) != FALSE; }))
        fail(L"the maximise button did not maximise the window");
    RECT after{};
    GetWindowRect(game.window, &after);
    if (after.right - after.left <= before.right - before.left)
        fail(L"maximised, the window did not grow: " + placeText(after));
    POINT origin{0, 0};
    ClientToScreen(game.window, &origin);
    game.client = origin;
    if (!waitFor([&] {
            // The window paints its new area in its cream.
            RECT client{};
            GetClientRect(game.window, &client);
            return screenPixel(game.client.x + client.right - 5, game.client.y + client.bottom - 5) == cream;
        }))
        fail(L"the maximised window's new area is not the window's cream");
    if (capture(game, 0, 0, 523, 435) != layout)
        fail(L"maximised, the layout does not read as it did: a control moved");
    step(L"maximised to " + placeText(after) + L", and every control keeps its place");
}

void pick(const Game& game, bool byMouse, int door, int presses = 1)
{
    if (byMouse) {
        clickClient(game, covers[door].left + 20, covers[door].top + 20);
    } else {
        SetForegroundWindow(game.window);
        keys({}, static_cast<WORD>('1' + door), presses);
    }
}

void playOneGame(Game& game, bool byMouse)
{
    // By keys, 1 is held: its repeats are no second pick of door 1.
    pick(game, byMouse, 0, 4);
    int host = -1;
    if (!waitFor([&] {
            if (coverColour(game, 0) != red)
                return false;
            const bool two = coverColour(game, 1) == cream, three = coverColour(game, 2) == cream;
            host = two ? 1 : 2;
            return two != three && coverColour(game, two ? 2 : 1) == moneyGreen;
        }))
        fail(L"after the first pick, door 1 is not red with one goat door open");
    step(L"door 1 turned red and the host opened door " + std::to_wstring(host + 1));
    if (!waitFor([&] {
            bool seen = false; // the prompt's letters are red on cream
            for (int x = 280; x < 441 && !seen; ++x)
                seen = pixelAt(game, x, 30) == red;
            return seen && pixelAt(game, 98, 18) == cream;
        }))
        fail(L"\"Wanna Change?\" is not shown in place of \"Choose a door:\"");
    // The second pick: by mouse door 1 again, a click apart from the first, not a double
    // click; by keys the other closed door, which a repeat of 1 taken as a pick would keep shut.
    const int second = byMouse ? 0 : 3 - host;
    if (byMouse)
        Sleep(GetDoubleClickTime() + 50);
    pick(game, byMouse, second);
    HWND box = nullptr;
    if (!waitFor([&] { return (box = boxOf(game)) != nullptr; }))
        fail(L"no result box came up after door " + std::to_wstring(second + 1) + L" was picked; the covers read " +
             hex(coverColour(game, 0)) + L", " + hex(coverColour(game, 1)) + L", " + hex(coverColour(game, 2)) +
             L"; the game has " + std::to_wstring(windowsOf(game.process.dwProcessId).size()) + L" windows shown");
    if (!waitFor([&] { return coverColour(game, second) == cream; }))
        fail(L"door " + std::to_wstring(second + 1) + L", picked second, did not open");
    expectPlace(box, 600, 450, L"the result box");
    if (titleOf(box) != game.title)
        fail(L"the result box is titled \"" + titleOf(box) + L"\", not \"" + game.title + L"\"");
    if (IsWindowEnabled(game.window))
        fail(L"the game window takes input while the result box is up");
    const std::wstring text = copiedText(box);
    const bool won = text.find(L"You win!") != std::wstring::npos;
    if (!won && text.find(L"You loose!") == std::wstring::npos)
        fail(L"the result box says: " + text);
    step(std::wstring(L"the result box says ") + (won ? L"\"You win!\"" : L"\"You loose!\"") + L", titled \"" + game.title + L"\"");
    dismiss(box, byMouse, L"the result box");
    if (!waitFor([&] {
            return coverColour(game, 0) == moneyGreen && coverColour(game, 1) == moneyGreen &&
                   coverColour(game, 2) == moneyGreen;
        }))
        fail(L"the next game's covers are not green and all showing");
    std::vector<COLORREF> wonNumber, lostNumber, totalNumber;
    if (!waitFor([&] {
            wonNumber = numberAt(game, 312), lostNumber = numberAt(game, 328), totalNumber = numberAt(game, 352);
            return (won ? wonNumber : lostNumber) == totalNumber && (won ? lostNumber : wonNumber) != totalNumber;
        }))
        fail(L"the tallies do not read one game " + std::wstring(won ? L"won" : L"lost"));
    step(std::wstring(L"the tallies read one game ") + (won ? L"won" : L"lost") + L" of one");
}

// The text of a box's copy: lines of dashes around its caption, its text and its buttons.
std::wstring boxText(std::wstring copied)
{
    std::erase(copied, L'\r'); // the clipboard's line ends
    const std::wstring line = L"---------------------------\n";
    std::vector<std::wstring> parts;
    for (size_t from = 0;;) {
        const size_t next = copied.find(line, from);
        parts.push_back(copied.substr(from, next == std::wstring::npos ? std::wstring::npos : next - from));
        if (next == std::wstring::npos)
            break;
        from = next + line.size();
    }
    if (parts.size() < 4 || parts[2].empty())
        return copied;
    return parts[2].substr(0, parts[2].size() - 1);
}

// varo.jpeg cannot be opened, for the system's reason `error`: one error box says so.
void expectPictureError(Game& game, const std::wstring& folder, bool byMouse, DWORD error)
{
    HWND box = nullptr;
    if (!waitFor([&] { return (box = boxOf(game)) != nullptr; }))
        fail(L"no error box came up for varo.jpeg");
    wchar_t full[MAX_PATH] = {};
    GetFullPathNameW((folder + L"\\varo.jpeg").c_str(), MAX_PATH, full, nullptr);
    wchar_t* reason = nullptr;
    FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   error, 0, reinterpret_cast<LPWSTR>(&reason), 0, nullptr);
    std::wstring system = reason ? reason : L"";
    LocalFree(reason);
    while (!system.empty() && std::wcschr(L" \r\n.", system.back()))
        system.pop_back();
    // The system's reason without its own full stop; the box ends the message with one.
    const std::wstring wanted = (game.german ? L"Die Datei \u201e" + std::wstring(full) + L"\u201c kann nicht ge\u00f6ffnet werden. "
                                             : L"Cannot open file \"" + std::wstring(full) + L"\". ") +
                                system + L".";
    const std::wstring text = boxText(copiedText(box));
    if (text != wanted)
        fail(L"the error box says\n" + text + L"\nnot\n" + wanted);
    if (titleOf(box) != game.title)
        fail(L"the error box is titled \"" + titleOf(box) + L"\", not \"" + game.title + L"\"");
    step(L"the error box says: " + wanted);
    dismiss(box, byMouse, L"the error box");
    // A second box for the same file would come up at once and keep the pick below from
    // being taken: door 1 turns red only once no box is up.
    pick(game, byMouse, 0);
    if (!waitFor([&] { return coverColour(game, 0) == red; }) || boxOf(game))
        fail(L"after the error box, a pick on door 1 was not taken: another box came");
    step(L"the error box went, no other came, and door 1 was picked");
    if (!IsWindowEnabled(game.window))
        fail(L"the game window takes no input after the error box");
}

void exitTheGame(Game& game, bool byMouse, bool withAlt)
{
    if (byMouse) {
        clickClient(game, 40 + 100, 224 + 20);
    } else {
        SetForegroundWindow(game.window);
        if (withAlt)
            keys({VK_MENU}, 'E');
        else
            keys({}, 'E');
    }
    if (WaitForSingleObject(game.process.hProcess, 120000) != WAIT_OBJECT_0)
        fail(L"the game did not end after Exit");
    DWORD code = 1;
    GetExitCodeProcess(game.process.hProcess, &code);
    if (code != 0)
        fail(L"the game ended with exit code " + std::to_wstring(code));
    step(std::wstring(L"Exit ") + (byMouse ? L"clicked" : withAlt ? L"pressed as Alt+E" : L"pressed as E") +
         L": the game ended with code 0");
}

// The program and folder a Start-menu shortcut starts.
void readShortcut(const std::wstring& file, std::wstring& program, std::wstring& folder)
{
    CoInitialize(nullptr);
    IShellLinkW* link = nullptr;
    IPersistFile* persisted = nullptr;
    if (FAILED(CoCreateInstance(CLSID_ShellLink, nullptr, CLSCTX_INPROC_SERVER, IID_IShellLinkW,
                                reinterpret_cast<void**>(&link))) ||
        FAILED(link->QueryInterface(IID_IPersistFile, reinterpret_cast<void**>(&persisted))) ||
        FAILED(persisted->Load(file.c_str(), STGM_READ)))
        fail(L"cannot read the shortcut " + file);
    wchar_t path[MAX_PATH] = {}, directory[MAX_PATH] = {};
    link->GetPath(path, MAX_PATH, nullptr, 0);
    link->GetWorkingDirectory(directory, MAX_PATH);
    persisted->Release();
    link->Release();
    program = path;
    folder = directory;
    if (folder.empty())
        fail(L"the shortcut names no folder to start in");
    step(L"the shortcut starts " + program + L" in " + folder);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::wstring> args(argv + 1, argv + argc);
    std::wstring program, folder;
    size_t next = 0;
    if (args.size() >= 3 && args[0] == L"--shortcut") {
        readShortcut(args[1], program, folder);
        next = 2;
    } else if (args.size() >= 3) {
        program = args[0];
        folder = args[1];
        next = 2;
    } else {
        std::fwprintf(stderr, L"usage: velnary_outside_player GAME.exe FOLDER mouse|keys [maximise] [missing] [held] [de] [alt]\n");
        return 2;
    }
    _setmode(_fileno(stdout), _O_U8TEXT); // whatever language the texts are in
    const bool byMouse = args[next] == L"mouse";
    Game game;
    bool maximised = false, missing = false, held = false, withAlt = false;
    for (size_t i = next + 1; i < args.size(); ++i) {
        maximised |= args[i] == L"maximise";
        missing |= args[i] == L"missing";
        held |= args[i] == L"held";
        game.german |= args[i] == L"de";
        withAlt |= args[i] == L"alt";
    }
    // As a program that writes the file does: others may read it meanwhile, not write it.
    HANDLE writing = INVALID_HANDLE_VALUE;
    if (held) {
        writing = CreateFileW((folder + L"\\varo.jpeg").c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
        if (writing == INVALID_HANDLE_VALUE)
            fail(L"cannot open varo.jpeg for writing");
        step(L"varo.jpeg held open for writing, shared with readers");
    }

    game.title = titleFor(program);
    STARTUPINFOW start{};
    start.cb = sizeof start;
    std::wstring command = L"\"" + program + L"\"";
    if (!CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &start,
                        &game.process))
        fail(L"cannot start " + program + L" (error " + std::to_wstring(GetLastError()) + L")");
    if (!waitFor([&] {
            for (HWND window : windowsOf(game.process.dwProcessId))
                if (titleOf(window) == L"Velnary" && (GetWindowLongPtrW(window, GWL_STYLE) & WS_MINIMIZEBOX))
                    game.window = window;
            return game.window != nullptr;
        }))
        fail(L"no window titled \"Velnary\" came up");
    ClientToScreen(game.window, &game.client);
    expectPlace(game.window, 192, 125, L"the window");
    RECT client{};
    GetClientRect(game.window, &client);
    // A larger font scales the layout, never the window's place.
    game.scale = client.right / 523.0;
    step(L"its client area: " + placeText(client) + L", the layout at " + std::to_wstring(game.scale) + L" times");
    expectFrame(game.window);
    if (missing || held) {
        expectPictureError(game, folder, byMouse, missing ? ERROR_FILE_NOT_FOUND : ERROR_SHARING_VIOLATION);
    } else {
        expectFirstGame(game);
        if (maximised)
            maximise(game);
        playOneGame(game, byMouse);
    }
    exitTheGame(game, byMouse, withAlt);
    if (writing != INVALID_HANDLE_VALUE)
        CloseHandle(writing);
    return 0;
}
