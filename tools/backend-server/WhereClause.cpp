/*
 * Turns the text of a where clause into SQL in three passes: tokenize cuts it into tokens, Parser
 * builds a tree of nodes by recursive descent, and appendSql walks that tree, writing "?"
 * placeholders and collecting their values in the same order. The first two passes run in parse
 * and know nothing of any table; column names and value kinds are checked in toSql, against the
 * lookup it is given. Bad input leaves as a Fault with status 400, which gives a position in the
 * clause unless the clause is simply too long.
 */
#include "WhereClause.h"

#include "DateText.h"
#include "Fault.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace backendserver {

namespace {

enum class TokenType { Column, Text, Number, Operator, Open, Close, And, Or, End };

struct Token {
    TokenType type;
    std::string text;     // column name, unquoted text, number spelling or operator
    std::size_t position; // 1-based
};

// Compares with ASCII ranges instead of calling std::isalpha, so the locale plays no part and a
// negative char (a byte from 0x80 on, where char is signed) is just no match instead of undefined
// behaviour.
bool isIdentifierStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
bool isIdentifierPart(char c) {
    return isIdentifierStart(c) || isDigit(c);
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z')
            x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z')
            y = static_cast<char>(y - 'a' + 'A');
        if (x != y) {
            return false;
        }
    }
    return true;
}

// Returns the fault for the caller to throw, so that the end of the path shows at each throw.
Fault badClause(const std::string& what, std::size_t position) {
    return Fault(400, "bad where clause: " + what + " at position " + std::to_string(position));
}

// Shows a character of the clause in a message; control and non-ASCII bytes as hex.
std::string describe(char c) {
    // Made unsigned before the shift, since a negative char would index hex out of bounds. Byte
    // 0xC3 picks hex[12] and hex[3] and reads "byte 0xC3".
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7f) {
        const char* hex = "0123456789ABCDEF";
        return std::string("byte 0x") + hex[byte >> 4] + hex[byte & 0xf];
    }
    return std::string("'") + c + "'";
}

std::vector<Token> tokenize(std::string_view text) {
    std::vector<Token> tokens;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        const std::size_t position = i + 1;
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r') {
            ++i;
        } else if (isIdentifierStart(c)) {
            std::size_t end = i;
            while (end < text.size() && isIdentifierPart(text[end])) {
                ++end;
            }
            std::string word(text.substr(i, end - i));
            // The whole word is compared, so a column such as "order" stays a column although it
            // begins with "or".
            TokenType type = TokenType::Column;
            if (equalsIgnoringCase(word, "AND")) {
                type = TokenType::And;
            } else if (equalsIgnoringCase(word, "OR")) {
                type = TokenType::Or;
            }
            tokens.push_back({type, std::move(word), position});
            i = end;
        } else if (c == '\'') {
            std::string value;
            std::size_t j = i + 1;
            for (;;) {
                if (j >= text.size()) {
                    throw badClause("unterminated quoted text", position);
                }
                if (text[j] == '\'') {
                    // A doubled quote has to be looked for before the text is closed: 'it''s'
                    // yields it's, while '' yields an empty text. If the text never closes, the
                    // fault points at its opening quote.
                    if (j + 1 < text.size() && text[j + 1] == '\'') {
                        value += '\'';
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += text[j++];
            }
            tokens.push_back({TokenType::Text, std::move(value), position});
            i = j + 1;
        } else if (isDigit(c) || (c == '-' && i + 1 < text.size() && isDigit(text[i + 1]))) {
            // The first character, a digit or a '-' with a digit behind it, is already accepted. A
            // '-' standing alone never gets here and is reported as unexpected.
            std::size_t end = i + 1;
            while (end < text.size() && isDigit(text[end]))
                ++end;
            // The point is taken only with a digit behind it; in "5." it is left over and refused
            // by the check below.
            if (end + 1 < text.size() && text[end] == '.' && isDigit(text[end + 1])) {
                end += 2;
                while (end < text.size() && isDigit(text[end]))
                    ++end;
            }
            if (end < text.size() && (text[end] == 'e' || text[end] == 'E')) {
                std::size_t exponent = end + 1;
                if (exponent < text.size() && (text[exponent] == '+' || text[exponent] == '-'))
                    ++exponent;
                // An 'e' without digits is not consumed either, so "1e" and "1e+" stop at the 'e'
                // and are refused below.
                if (exponent < text.size() && isDigit(text[exponent])) {
                    end = exponent;
                    while (end < text.size() && isDigit(text[end]))
                        ++end;
                }
            }
            // Without this check "12abc" would split into a number and a column, and "1.2.3" would
            // fail later with a less fitting message.
            if (end < text.size() && (isIdentifierPart(text[end]) || text[end] == '.')) {
                throw badClause("malformed number", position);
            }
            tokens.push_back({TokenType::Number, std::string(text.substr(i, end - i)), position});
            i = end;
        } else if (c == '(' || c == ')') {
            tokens.push_back({c == '(' ? TokenType::Open : TokenType::Close, std::string(1, c), position});
            ++i;
        } else if (c == '=' || c == '<' || c == '>' || c == '!') {
            std::string op(1, c);
            // '=' is never joined with a second one: "==" gives two operators, and the parser
            // refuses the second because it expects a value there.
            if (i + 1 < text.size() && text[i + 1] == '=' && c != '=') {
                op += '=';
            }
            if (op == "!") {
                throw badClause("unexpected '!'", position);
            }
            tokens.push_back({TokenType::Operator, op, position});
            i += op.size();
        } else {
            throw badClause("unexpected " + describe(c), position);
        }
    }
    // The parser relies on this last token: it looks at the current token without a bounds check
    // and stops here. Its position is one past the text, where a missing part would have stood.
    tokens.push_back({TokenType::End, "", text.size() + 1});
    return tokens;
}

} // namespace

// A comparison uses column, op and the value fields, with number set only when valueIsText is
// false; an And or Or node uses children alone and has at least two of them.
struct WhereClause::Node {
    enum class Type { Comparison, And, Or };
    Node(Type nodeType, std::size_t nodePosition) : type(nodeType), position(nodePosition) {}

    Type type;
    std::size_t position; // of the node's first token
    // Comparison
    std::string column;
    // In SQL spelling: "!=" is stored as "<>".
    std::string op;
    bool valueIsText = false;
    std::string text; // the unquoted text
    SqlValue number;  // int64 or double
    // And / Or
    std::vector<Node> children;
};

namespace {

// Looks one token ahead, and take is called only once peek has shown a token other than End, so
// _next never passes the last token. _tokens does not change after construction, which keeps the
// references returned by take valid.
class Parser {
public:
    explicit Parser(std::vector<Token> tokens) : _tokens(std::move(tokens)) {}

    WhereClause::Node parseClause() {
        WhereClause::Node node = parseOr(0);
        // parseOr stops at the first token it cannot use. In "a = 1 b = 2" that is the b at
        // position 7; without this check the rest would be dropped silently and the condition
        // would match too much.
        if (peek().type != TokenType::End) {
            throw badClause(expectedAfter("AND, OR or the end of the clause"), peek().position);
        }
        return node;
    }

    bool atEnd() const { return _tokens.front().type == TokenType::End; }

private:
    const Token& peek() const { return _tokens[_next]; }
    const Token& take() { return _tokens[_next++]; }

    std::string found(const Token& token) const {
        switch (token.type) {
        case TokenType::End:
            return "the end of the clause";
        case TokenType::Text:
            return "a quoted text";
        case TokenType::Number:
            return "the number " + token.text;
        case TokenType::Column:
            return "'" + token.text + "'";
        default:
            return "'" + token.text + "'";
        }
    }

    std::string expectedAfter(const std::string& expected) const {
        return "expected " + expected + " but found " + found(peek());
    }

    // Operands of OR are whole AND groups, so AND binds tighter: "a = 1 OR b = 2 AND c = 3"
    // becomes Or(a, And(b, c)).
    WhereClause::Node parseOr(int depth) {
        return parseJoined(WhereClause::Node::Type::Or, TokenType::Or, [&] { return parseAnd(depth); });
    }

    WhereClause::Node parseAnd(int depth) {
        return parseJoined(WhereClause::Node::Type::And, TokenType::And, [&] { return parsePrimary(depth); });
    }

    // One operand, or several joined by `joiner` into one node of `type`.
    template <typename Operand>
    WhereClause::Node parseJoined(WhereClause::Node::Type type, TokenType joiner, const Operand& operand) {
        // A lone operand is returned unwrapped, and a chain such as "a = 1 OR b = 2 OR c = 3"
        // becomes one node with three children. The tree therefore grows deeper only with
        // parentheses, not with the length of a chain.
        WhereClause::Node first = operand();
        if (peek().type != joiner) {
            return first;
        }
        WhereClause::Node node(type, first.position);
        node.children.push_back(std::move(first));
        while (peek().type == joiner) {
            take();
            node.children.push_back(operand());
        }
        return node;
    }

    WhereClause::Node parsePrimary(int depth) {
        if (peek().type == TokenType::Open) {
            const Token& open = take();
            // depth is the number of parentheses already open, so 32 may be nested and the 33rd is
            // refused. This bounds the recursion here and, through the depth of the tree, in
            // appendSql.
            if (depth + 1 > WhereClause::maxDepth) {
                throw badClause("parentheses nested deeper than " + std::to_string(WhereClause::maxDepth),
                                open.position);
            }
            WhereClause::Node inner = parseOr(depth + 1);
            if (peek().type != TokenType::Close) {
                throw badClause(
                    expectedAfter("')' to close the '(' at position " + std::to_string(open.position)),
                    peek().position);
            }
            take();
            return inner;
        }
        return parseComparison();
    }

    WhereClause::Node parseComparison() {
        if (peek().type != TokenType::Column) {
            throw badClause(expectedAfter("a column name"), peek().position);
        }
        const Token& column = take();
        if (peek().type != TokenType::Operator) {
            throw badClause(expectedAfter("a comparison operator after '" + column.text + "'"),
                            peek().position);
        }
        const Token& op = take();
        const Token& value = peek();
        if (value.type != TokenType::Text && value.type != TokenType::Number) {
            throw badClause(expectedAfter("a quoted text or a number after '" + op.text + "'"),
                            value.position);
        }
        take();
        // Counted over the whole clause, not per parenthesis: the 256th comparison passes and the
        // 257th throws. As each one adds one parameter, this also caps the bound values.
        if (++_comparisons > WhereClause::maxComparisons) {
            throw badClause("more than " + std::to_string(WhereClause::maxComparisons) + " comparisons",
                            column.position);
        }
        WhereClause::Node node(WhereClause::Node::Type::Comparison, column.position);
        node.column = column.text;
        node.op = op.text == "!=" ? "<>" : op.text;
        if (value.type == TokenType::Text) {
            node.valueIsText = true;
            node.text = value.text;
        } else {
            node.text = value.text;
            node.number = parseNumber(value);
        }
        return node;
    }

    // Whole numbers are tried as int64 first, because a double cannot hold each integer above 2^53
    // exactly. One that does not fit, such as 9223372036854775808, falls through to double; 1e999
    // fits neither and is refused.
    static SqlValue parseNumber(const Token& token) {
        const std::string& s = token.text;
        const bool integral = s.find_first_of(".eE") == std::string::npos;
        if (integral) {
            std::int64_t integer = 0;
            const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), integer);
            if (error == std::errc() && end == s.data() + s.size()) {
                return integer;
            }
        }
        double real = 0;
        const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), real);
        if (error != std::errc() || end != s.data() + s.size() || !std::isfinite(real)) {
            throw badClause("number out of range", token.position);
        }
        return real;
    }

    std::vector<Token> _tokens;
    std::size_t _next = 0;
    int _comparisons = 0;
};

// Joined nodes are always put in parentheses, so SQL groups them as the tree does: the example at
// parseOr gives ("c0" = ? OR ("c1" = ? AND "c2" = ?)) if a, b and c map to c0, c1 and c2. Children
// are visited from left to right, which keeps the parameters in the order of their placeholders.
void appendSql(const WhereClause::Node& node, const WhereClause::ColumnLookup& lookup,
               WhereClause::Sql& sql) {
    using Type = WhereClause::Node::Type;
    if (node.type != Type::Comparison) {
        sql.text += '(';
        for (std::size_t i = 0; i < node.children.size(); ++i) {
            if (i > 0) {
                sql.text += node.type == Type::And ? " AND " : " OR ";
            }
            appendSql(node.children[i], lookup, sql);
        }
        sql.text += ')';
        return;
    }
    const Column* column = lookup(node.column);
    if (!column) {
        throw Fault(400, "bad where clause: unknown column '" + node.column + "' at position " +
                             std::to_string(node.position));
    }
    const auto mismatch = [&](const std::string& what) {
        return Fault(400, "bad where clause: column '" + node.column + "' holds " +
                              columnKindName(column->kind) + " values; " + what + " at position " +
                              std::to_string(node.position));
    };
    SqlValue value;
    if (node.valueIsText) {
        switch (column->kind) {
        case ColumnKind::Date: {
            const auto date = DateText::parseQueryDate(node.text);
            if (!date) {
                throw mismatch("compare it with a date written 'MM/dd/yyyy HH:mm:ss'");
            }
            value = *date;
            break;
        }
        // A quoted number is not converted: '5' against a number column is a fault, as SQLite may
        // order text and numbers by type instead of by value.
        case ColumnKind::Number:
        case ColumnKind::Boolean:
            throw mismatch("compare it with a number");
        case ColumnKind::Text:
        case ColumnKind::Unknown:
            value = node.text;
            break;
        }
    } else {
        // Other kinds take a number as it stands, including a column whose kind is still unknown.
        if (column->kind == ColumnKind::Text) {
            throw mismatch("compare it with a quoted text");
        }
        value = node.number;
    }
    // The SQL name is one of the store's own column names (c0, c1 ...), never
    // text of the clause; the value is a parameter.
    sql.text += "\"" + column->sqlName + "\" " + node.op + " ?";
    sql.parameters.push_back(std::move(value));
}

} // namespace

WhereClause WhereClause::parse(std::string_view text) {
    if (text.size() > maxLength) {
        throw Fault(400, "bad where clause: longer than " + std::to_string(maxLength) + " characters");
    }
    Parser parser(tokenize(text));
    // Checked before parsing, since parseClause would demand a column name. The null root makes
    // toSql return empty text without parameters.
    if (parser.atEnd()) {
        return WhereClause(nullptr);
    }
    // The tree is const and shared, so copies of a WhereClause are cheap and none can alter
    // another's.
    return WhereClause(std::make_shared<const Node>(parser.parseClause()));
}

WhereClause::Sql WhereClause::toSql(const ColumnLookup& lookup) const {
    Sql sql;
    if (_root) {
        appendSql(*_root, lookup, sql);
    }
    return sql;
}

} // namespace backendserver
