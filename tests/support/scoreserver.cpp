// scoreserver: a score server for the tests, on 127.0.0.1.
//
// It speaks the hiscore protocol over HTTP/1.1 (one request per connection):
// "tables" lists two categories, "get" answers a table of one game, score
// type and category, "submit" deciphers and checks a score document (under
// the key text of the environment variable SCORESERVER_KEY) and enters it
// into every category of its type, "medals" deciphers and checks a medals
// document. Accounts are made by their first submission with a password; a
// later one with another password is refused with the message
// "hiscore.error.invalidUsernameOrPassword".
//
// It binds a free port and writes "port <n>" to standard output. It reads
// commands from standard input, one a line, and answers each with one line:
//   mode normal | silent | slow <ms> | huge | garbage | cut | hostile |
//        error500 | redirect <address>          -> "ok"
//     how the next requests are answered: not at all (the connection stays
//     open), slowly (16 bytes every <ms> ms), with 5 MB, with bytes that are
//     no XML, with a reply cut off mid-way, with a scores table of hostile
//     names, with status 500, or with a redirect.
//   last  -> "<request target>\t<user agent>\t<method>\t<body>" of the last
//            request ("none" before any)
//   count -> the number of requests so far
//   quit (or the end of the input) ends the server.
// It is a test fixture, not a shipped server.
#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/base/encrypt.h"
#include "core/files/xmlnode.h"

namespace {

// One entry of a score table. Submit puts a copy of it into the list of each category, and the
// guid tells whether a later submission replaces it.
struct Row {
    std::string name;
    std::string data;
    // Made by the server from the medal children of the submission, such as "3 medals"; empty when
    // there are none.
    std::string serverData;
    std::string version;
    std::string guid;
    // True when the submission carried no password. Get never marks such a row as belonging to the
    // asking account, even if the names match.
    bool anonymous = false;
    long score = 0;
};

// The state of one client between two rounds of the poll loop: in grows until it holds a whole
// request, Respond fills out once, and main sends it piece by piece and then closes the
// connection.
struct Connection {
    int fd = -1;
    std::string in;
    std::string out;
    std::size_t sent = 0;
    // Set once by Respond, so bytes that arrive later get no second answer. The closing test in
    // main needs it too: before the answer, sent and the size of out are both 0 and would look
    // like a finished reply.
    bool answered = false;
    // Keeps a connection open whose out stays empty on purpose.
    bool silent = false;
    // 0 sends as fast as the socket takes the bytes; otherwise it is the pause in milliseconds
    // between pieces of 16 bytes.
    long slowMs = 0;
    long long nextSend = 0;
    // The count of bytes after which the connection is closed. The default npos is larger than any
    // reply, so the reply goes out whole.
    std::size_t cutAt = std::string::npos;
};

// Read when a request is complete, not when its connection opens. A mode stays until the next mode
// command, except "redirect", which falls back to "normal" after one request.
std::string gMode = "normal";
long gSlowMs = 0;
std::string gRedirect;
std::string gKey;
std::string gLast = "none";
int gCount = 0;
// game \t type \t table -> rows
std::map<std::string, std::vector<Row>> gTables;
// Account name to password, filled by CheckAccount and kept only as long as the process runs.
std::map<std::string, std::string> gAccounts;
// The first text is the key used in gTables and in requests, the second the name shown by
// "tables". Every accepted score is entered under each of them; no row expires.
const char* const kCategories[][2] = {{"all", "All time"}, {"week", "This week"}};

// Uses the monotonic clock, so setting the system time cannot disturb the pace of slow replies. 2
// s and 345678901 ns give 2345.
long long NowMs() {
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return static_cast<long long>(t.tv_sec) * 1000 + t.tv_nsec / 1000000;
}

std::string Esc(const std::string& text) { return xmlSafeString(text.c_str()).c_str(); }

// The value of a hex digit, or -1, by which Decode recognizes a "%" that starts no escape.
int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Turns "%41+b" into "A b". A "%" without two hex digits after it, as at the end of "a%2", is
// copied as it stands.
std::string Decode(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
            out += static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2]));
            // Skips the two digits; the loop itself steps over the "%".
            i += 2;
        } else if (text[i] == '+') {
            out += ' ';
        } else {
            out += text[i];
        }
    }
    return out;
}

// Splits first and decodes afterwards, so an escaped "&" or "=" stays inside its value. Keys are
// not decoded, a part without "=" is dropped, and of a repeated key the last value counts.
std::map<std::string, std::string> ParseQuery(const std::string& query) {
    std::map<std::string, std::string> args;
    std::size_t at = 0;
    while (at < query.size()) {
        std::size_t end = query.find('&', at);
        if (end == std::string::npos) end = query.size();
        const std::string pair = query.substr(at, end - at);
        // Only the first "=" divides, so the padding at the end of a base64 value is kept.
        const std::size_t equals = pair.find('=');
        if (equals != std::string::npos) args[pair.substr(0, equals)] = Decode(pair.substr(equals + 1));
        at = end + 1;
    }
    return args;
}

// Puts the inner text in as it is; callers must have escaped it already.
std::string Reply(const std::string& inner) {
    return "<?xml version=\"1.0\"?>\n<hiscore>" + inner + "</hiscore>\n";
}
// These errors are part of the protocol: Answer returns them like any result, and they travel with
// HTTP status 200.
std::string ProtocolError(const std::string& text) {
    return Reply("<protocolError>" + Esc(text) + "</protocolError>");
}
std::string Message(const std::string& text) { return Reply("<message>" + Esc(text) + "</message>"); }

// The deciphered document, or "" when it does not decipher.
std::string Decipher(const std::string& base64) {
    TEncrypt cipher{str(gKey.c_str())};
    // The first call passes no buffer and yields the size to allocate; the second one below
    // deciphers into the buffer.
    const unsigned size =
        cipher.DecryptBinary(base64.data(), static_cast<unsigned>(base64.size()), nullptr, 0, true);
    if (size == 0 || size == TEncrypt::kTooLarge) return "";
    std::vector<char> out(size + 1, 0);
    if (cipher.DecryptBinary(base64.data(), static_cast<unsigned>(base64.size()), out.data(), size + 1,
                             true) != 0)
        return "";
    // The length is taken from the cipher after the second call, since the buffer is one byte
    // larger than the size asked for.
    return std::string(out.data(), cipher.GetLastSize());
}

std::string Attr(TXmlNode* node, const char* name) { return node->GetAttribute(name).c_str(); }

// Checks an account; "" when it may go on, else the reply.
std::string CheckAccount(const std::string& name, const std::string& password) {
    // No password means an anonymous submission: the name is neither looked up nor registered.
    // Medals refuses an empty password before it calls this.
    if (password.empty()) return "";
    auto found = gAccounts.find(name);
    if (found == gAccounts.end()) {
        gAccounts[name] = password;
        return "";
    }
    // Built with Reply directly because Message cannot give the element an id.
    if (found->second != password)
        return Reply(
            "<message id=\"hiscore.error.invalidUsernameOrPassword\">Wrong account name or "
            "password</message>");
    return "";
}

// Equal scores share a rank and the next one skips: 50, 40, 40, 30 get 1, 2, 2, 4. Only neighbours
// are compared, so the rows must be sorted by score, as Submit keeps them.
void Rank(const std::vector<Row>& rows, std::vector<long>* ranks) {
    ranks->clear();
    for (std::size_t i = 0; i < rows.size(); ++i)
        ranks->push_back(i > 0 && rows[i].score == rows[i - 1].score ? (*ranks)[i - 1]
                                                                     : static_cast<long>(i) + 1);
}

// Checks the document, the game and the account before it touches a table, so a refused submission
// leaves the scores as they were.
std::string Submit(const std::map<std::string, std::string>& args) {
    auto payload = args.find("score");
    if (payload == args.end()) return ProtocolError("Missing required parameter: score");
    const std::string text = Decipher(payload->second);
    TXmlNode document;
    document.ParseString(text.c_str());
    TXmlNode* score = document.GetChild("score");
    // The guid is checked for its length of 32 characters only, not for its digits.
    if (!score || Attr(score, "guid").size() != 32 || Attr(score, "type").empty() ||
        !score->GetAttribute("score").length())
        return ProtocolError("Bad score document");
    // The game of the query names the table. The document may leave its own game out, but if it
    // gives one the two must agree.
    const std::string game = args.count("game") ? args.at("game") : "";
    if (!Attr(score, "game").empty() && Attr(score, "game") != game)
        return ProtocolError("Game does not match");
    Row row;
    row.name = Attr(score, "name");
    row.guid = Attr(score, "guid");
    row.data = Attr(score, "data");
    row.version = Attr(score, "ver");
    row.score = std::strtol(Attr(score, "score").c_str(), nullptr, 10);
    const std::string password = Attr(score, "password");
    row.anonymous = password.empty();
    // Comes after the document checks, so a malformed document cannot create an account.
    const std::string refused = CheckAccount(row.name, password);
    if (!refused.empty()) return refused;
    int medals = 0;
    // Starts the walk over the children at the first one; GetNextChild then advances through them.
    score->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (score->GetNextChild(&name, &child)) medals += name == str("medal") ? 1 : 0;
    row.serverData = medals > 0 ? std::to_string(medals) + " medals" : "";
    long rank = 0;
    for (const auto& category : kCategories) {
        std::vector<Row>& rows = gTables[game + "\t" + Attr(score, "type") + "\t" + category[0]];
        // Removes the earlier row of the same guid first, so submitting again replaces the score,
        // even by a lower one, and never lists it twice.
        rows.erase(std::remove_if(rows.begin(), rows.end(), [&](const Row& r) { return r.guid == row.guid; }),
                   rows.end());
        // Finds the first strictly lower score, so a newcomer goes behind equal ones. A 40 entered
        // into 50, 40, 30 lands at index 2 and gets rank 2.
        auto at = std::find_if(rows.begin(), rows.end(), [&](const Row& r) { return r.score < row.score; });
        // The insertion may move the whole vector, so the position is taken anew from its result.
        at = rows.insert(at, row);
        std::vector<long> ranks;
        Rank(rows, &ranks);
        // Overwritten in each pass: the reply carries the rank in the last category.
        rank = ranks[static_cast<std::size_t>(at - rows.begin())];
    }
    return Reply("<score rank=\"" + std::to_string(rank) + "\"/>");
}

// Stores no medals; beyond checking or creating the account it only counts them for the reply.
std::string Medals(const std::map<std::string, std::string>& args) {
    auto payload = args.find("medals");
    if (payload == args.end()) return ProtocolError("Missing required parameter: medals");
    TXmlNode document;
    document.ParseString(Decipher(payload->second).c_str());
    TXmlNode* medals = document.GetChild("medals");
    if (!medals || Attr(medals, "name").empty() || Attr(medals, "password").empty())
        return ProtocolError("Bad medals document");
    const std::string refused = CheckAccount(Attr(medals, "name"), Attr(medals, "password"));
    if (!refused.empty()) return refused;
    int count = 0;
    medals->ResetChildren();
    str name;
    TXmlNode* child = nullptr;
    while (medals->GetNextChild(&name, &child)) {
        // One child that is no medal, or a medal without a name, refuses the whole document.
        if (!(name == str("medal")) || Attr(child, "name").empty()) return ProtocolError("Bad medal");
        ++count;
    }
    return Reply("<medals count=\"" + std::to_string(count) + "\"/>");
}

// Five rows that each strain the reader in another way: a score beyond 32 bits in the first, a
// negative rank in the second, and "no" in place of "false" for the account in all but the third.
std::string Hostile() {
    // These are already in XML form and must not go through Esc, which would escape the entities a
    // second time. They cover markup characters, UTF-8, line breaks, great length and no name at
    // all.
    const std::string names[] = {"&quot;q&apos;&lt;b&gt;&amp;amp;", "caf\xc3\xa9 \xe2\x98\x83",
                                 "line&#10;break&#13;", std::string(5000, 'L'), ""};
    std::string rows;
    int i = 0;
    for (const std::string& name : names) {
        rows += "<score name=\"" + name + "\" data=\"" + name + "\" score=\"" +
                (i == 0 ? std::string("99999999999999") : std::to_string(100 - i)) + "\" rank=\"" +
                std::to_string(i == 1 ? -3 : i + 1) + "\" account=\"" + (i == 2 ? "true" : "no") + "\"/>";
        ++i;
    }
    return Reply("<scores>" + rows + "</scores>");
}

// Only the type is required. A missing table means "all", and a missing numScores means 10 rows.
std::string Get(const std::map<std::string, std::string>& args) {
    if (!args.count("type")) return ProtocolError("Missing required parameter: type");
    const std::string game = args.count("game") ? args.at("game") : "";
    const std::string table = args.count("table") ? args.at("table") : "all";
    const long limit = args.count("numScores") ? std::strtol(args.at("numScores").c_str(), nullptr, 10) : 10;
    const std::string user = args.count("username") ? args.at("username") : "";
    // Indexing creates an empty table for an unknown key, so the reference is valid and the reply
    // is an empty list, not an error.
    const std::vector<Row>& rows = gTables[game + "\t" + args.at("type") + "\t" + table];
    std::vector<long> ranks;
    // Ranks cover the whole table, before the limit below cuts the list.
    Rank(rows, &ranks);
    std::string out;
    // The index is compared as a signed number, so a limit of zero or less lists nothing.
    for (std::size_t i = 0; i < rows.size() && static_cast<long>(i) < limit; ++i) {
        const Row& r = rows[i];
        // The account attribute is "true" only if a username was asked for, the row came with a
        // password and the names are equal.
        out += "<score name=\"" + Esc(r.name) + "\" data=\"" + Esc(r.data) + "\" serverData=\"" +
               Esc(r.serverData) + "\" ver=\"" + Esc(r.version) + "\" guid=\"" + Esc(r.guid) +
               "\" anonymous=\"" + (r.anonymous ? "true" : "false") + "\" score=\"" +
               std::to_string(r.score) + "\" rank=\"" + std::to_string(ranks[i]) + "\" account=\"" +
               (!user.empty() && !r.anonymous && r.name == user ? "true" : "false") + "\"/>";
    }
    return Reply("<scores>" + out + "</scores>");
}

std::string Answer(const std::string& target) {
    const std::size_t question = target.find('?');
    const std::map<std::string, std::string> args =
        ParseQuery(question == std::string::npos ? std::string() : target.substr(question + 1));
    // The comparison includes the "?", so a longer path that merely begins the same way is
    // refused.
    if (target.compare(0, 12, "/go/hiscore?") != 0 && target != "/go/hiscore")
        return ProtocolError("Unknown path");
    if (!args.count("ver") || args.at("ver") != "1.0") return ProtocolError("Unknown protocol version");
    const std::string action = args.count("action") ? args.at("action") : "";
    // Stands after the path and version checks and replaces "get" alone; the other actions work as
    // usual in this mode.
    if (gMode == "hostile" && action == "get") return Hostile();
    if (action == "tables") {
        std::string out;
        for (const auto& category : kCategories)
            out += std::string("<table table=\"") + category[0] + "\" name=\"" + category[1] + "\"/>";
        return Reply("<tables>" + out + "</tables>");
    }
    if (action == "get") return Get(args);
    if (action == "submit") return Submit(args);
    if (action == "medals") return Medals(args);
    return Message("Unknown action");
}

// Each line in extra must bring its own line end, as it is set straight between two headers.
// "Connection: close" matches main, which closes once the reply is sent.
std::string Http(int code, const char* reason, const std::string& body, const std::string& extra = "") {
    return "HTTP/1.1 " + std::to_string(code) + " " + reason +
           "\r\nContent-Type: text/xml\r\nContent-Length: " + std::to_string(body.size()) + "\r\n" + extra +
           "Connection: close\r\n\r\n" + body;
}

// Builds the answer of a whole request into the connection.
void Respond(Connection& c) {
    // Found for certain: main calls this only after it has seen the blank line and the whole body.
    const std::size_t end = c.in.find("\r\n\r\n");
    const std::string head = c.in.substr(0, end);
    const std::string line = head.substr(0, head.find("\r\n"));
    const std::size_t space = line.find(' ');
    const std::string method = line.substr(0, space);
    // The target lies between the first and the last space: "GET /a?b HTTP/1.1" has them at 3 and
    // 8, which leaves the 4 characters "/a?b".
    const std::string target = line.substr(space + 1, line.rfind(' ') - space - 1);
    std::string agent;
    const std::size_t ua = head.find("\r\nUser-Agent: ");
    // 14 is the length of the searched text with its leading line break. Searching from ua + 2
    // skips that break and finds the one after the value; if this is the last header there is
    // none, and substr stops at the end of head.
    if (ua != std::string::npos) agent = head.substr(ua + 14, head.find("\r\n", ua + 2) - ua - 14);
    const std::string body = c.in.substr(end + 4);
    // Recorded and counted before the mode is looked at, so "last" and "count" also cover requests
    // that get no answer.
    gLast = target + "\t" + agent + "\t" + method + "\t" + body;
    ++gCount;
    c.answered = true;
    if (gMode == "silent") {
        c.silent = true;
        return;
    }
    if (gMode == "garbage") {
        // The length is given because the text begins with a NUL byte, where a plain C string
        // would already end. The HTTP headers stay valid; only the body is unreadable.
        c.out =
            Http(200, "OK",
                 std::string("\x00\xff<<hiscore <message>>\x01 &#;&&\x00", 31) + std::string(200, '\xfe'));
    } else if (gMode == "huge") {
        c.out = Http(200, "OK", Reply("<scores>" + std::string(5 * 1024 * 1024, ' ') + "</scores>"));
    } else if (gMode == "cut") {
        const std::string whole = Http(200, "OK", Reply("<tables>" + std::string(1000, ' ') + "</tables>"));
        c.out = whole;
        // Content-Length still announces the whole body, so the client sees the connection close
        // before it has what was promised.
        c.cutAt = whole.size() / 2;
    } else if (gMode == "error500") {
        c.out = Http(500, "Internal Server Error", Message("Server trouble"));
    } else if (gMode == "redirect") {
        c.out = Http(302, "Found", "", "Location: " + gRedirect + "\r\n");
        gMode = "normal";  // the redirected request is answered normally
    } else {
        // Only this branch runs the request; in the modes above a submission changes no table.
        // "slow" does the work at once and delays just the sending, whose first piece is due
        // immediately.
        c.out = Http(200, "OK", Answer(target));
        if (gMode == "slow") {
            c.slowMs = gSlowMs;
            c.nextSend = NowMs();
        }
    }
}

// Returns false only for "quit", which gets no reply line.
bool Command(const std::string& line) {
    std::string reply = "ok";
    if (line == "quit") return false;
    if (line.compare(0, 5, "mode ") == 0) {
        std::string rest = line.substr(5);
        const std::size_t space = rest.find(' ');
        gMode = rest.substr(0, space);
        const std::string arg = space == std::string::npos ? "" : rest.substr(space + 1);
        // Copied into a connection when its request is answered, so a later change leaves replies
        // under way at their old pace.
        if (gMode == "slow") gSlowMs = std::strtol(arg.c_str(), nullptr, 10);
        if (gMode == "redirect") gRedirect = arg;
    } else if (line == "last") {
        reply = gLast;
    } else if (line == "count") {
        reply = std::to_string(gCount);
    } else {
        reply = "unknown command";
    }
    std::printf("%s\n", reply.c_str());
    // Output to a pipe is buffered in blocks; without the flush the test would wait for a line
    // that never arrives.
    std::fflush(stdout);
    return true;
}

}  // namespace

// One thread and one poll loop serve the commands and all connections, so the globals need no
// locks and a mode change takes effect between requests, never within one.
int main() {
    // A write to a pipe whose reader has gone then fails with an error instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    const char* key = std::getenv("SCORESERVER_KEY");
    gKey = key ? key : "";
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address;
    std::memset(&address, 0, sizeof address);
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port; getsockname below reads back which one it was.
    address.sin_port = 0;
    socklen_t length = sizeof address;
    if (listener < 0 || bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 16) != 0 ||
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
        std::perror("scoreserver");
        return 1;
    }
    fcntl(listener, F_SETFL, O_NONBLOCK);
    // Written only after listen has succeeded, so a test may connect as soon as it has read the
    // line.
    std::printf("port %d\n", ntohs(address.sin_port));
    std::fflush(stdout);

    std::vector<std::unique_ptr<Connection>> connections;
    std::string commands;
    for (;;) {
        // Built anew each round: entry 0 is standard input, 1 the listener, and the connections
        // follow from 2.
        std::vector<pollfd> fds;
        fds.push_back({STDIN_FILENO, POLLIN, 0});
        fds.push_back({listener, POLLIN, 0});
        int timeout = 1000;
        const long long now = NowMs();
        for (auto& c : connections) {
            short events = POLLIN;
            // Writability is asked for only while bytes are due. An idle socket is nearly always
            // writable, and poll would return at once in a busy loop.
            if (c->sent < c->out.size() && c->sent < c->cutAt) {
                if (c->slowMs > 0 && c->nextSend > now) {
                    // Shortens the wait to the next due piece: one due in 30 ms makes poll return
                    // after 30 ms at the latest.
                    timeout = std::min<long long>(timeout, c->nextSend - now);
                } else {
                    events |= POLLOUT;
                }
            }
            fds.push_back({c->fd, events, 0});
        }
        if (poll(fds.data(), fds.size(), timeout) < 0) continue;
        if (fds[0].revents) {
            char buffer[4096];
            const ssize_t got = read(STDIN_FILENO, buffer, sizeof buffer);
            // The end of the input ends the server too, so it does not outlive the test that holds
            // the other end of the pipe.
            if (got <= 0) break;
            commands.append(buffer, static_cast<std::size_t>(got));
            std::size_t newline;
            bool go = true;
            // One read may bring several commands or part of one; an unfinished line stays in
            // commands for the next round.
            while (go && (newline = commands.find('\n')) != std::string::npos) {
                go = Command(commands.substr(0, newline));
                commands.erase(0, newline + 1);
            }
            if (!go) break;
        }
        if (fds[1].revents & POLLIN) {
            const int fd = accept(listener, nullptr, nullptr);
            if (fd >= 0) {
                fcntl(fd, F_SETFL, O_NONBLOCK);
                connections.emplace_back(new Connection);
                connections.back()->fd = fd;
            }
        }
        // Keyed by descriptor, because a connection accepted just now has no entry in fds. It
        // finds no events here and is first polled in the next round.
        std::map<int, short> ready;
        for (std::size_t i = 2; i < fds.size(); ++i) ready[fds[i].fd] = fds[i].revents;
        for (std::size_t i = 0; i < connections.size(); ++i) {
            Connection& c = *connections[i];
            const short revents = ready.count(c.fd) ? ready[c.fd] : 0;
            // Hides the function of the same name, which is why the call below is written with
            // "::".
            bool close = false;
            if (revents & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[65536];
                const ssize_t got = read(c.fd, buffer, sizeof buffer);
                if (got <= 0) {
                    close = true;
                } else {
                    c.in.append(buffer, static_cast<std::size_t>(got));
                }
                const std::size_t end = c.in.find("\r\n\r\n");
                if (!c.answered && end != std::string::npos) {
                    std::size_t bodyLength = 0;
                    const std::size_t cl = c.in.find("Content-Length: ");
                    // A match behind the end of the headers belongs to the body and is ignored.
                    // Without the header the body length is 0.
                    if (cl != std::string::npos && cl < end)
                        bodyLength = std::strtoul(c.in.c_str() + cl + 16, nullptr, 10);
                    // The 4 is the blank line: headers ending at 100 with a body of 20 need 124
                    // bytes. Until then the connection just goes on collecting.
                    if (c.in.size() >= end + 4 + bodyLength) Respond(c);
                }
            }
            if (!close && (revents & POLLOUT)) {
                // Stops at the cut if there is one. A slow reply then goes at most 16 bytes
                // further per round, and send may take fewer; sent counts what really went.
                std::size_t limit = std::min(c.out.size(), c.cutAt);
                if (c.slowMs > 0) limit = std::min(limit, c.sent + 16);
                const ssize_t put = send(c.fd, c.out.data() + c.sent, limit - c.sent, MSG_NOSIGNAL);
                if (put < 0) {
                    close = true;
                } else {
                    c.sent += static_cast<std::size_t>(put);
                    if (c.slowMs > 0) c.nextSend = NowMs() + c.slowMs;
                }
            }
            // Tested in the same round as the last send, since no further POLLOUT would be asked
            // for. A silent connection stays until its client leaves.
            if (c.answered && !c.silent && (c.sent >= c.out.size() || c.sent >= c.cutAt)) close = true;
            if (close) {
                ::close(c.fd);
                connections.erase(connections.begin() + static_cast<long>(i));
                // The next connection has moved into this index. At 0 the unsigned value wraps
                // round, and the loop's increment brings it back to 0.
                --i;
            }
        }
    }
    // Reached by "quit" or the end of the input; replies still under way are dropped.
    for (auto& c : connections) close(c->fd);
    close(listener);
    return 0;
}
