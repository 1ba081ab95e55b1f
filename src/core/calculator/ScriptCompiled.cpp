/*
 * Turns a function body made of one return expression into a tree of nodes, then computes calls
 * from the tree without reading the text again. Reader builds the nodes, MarquerNombres marks the
 * subtrees that give numbers, and Programmer writes each largest marked subtree as postfix
 * instructions for EvalNombre; Eval walks the other nodes. Whatever falls outside this throws
 * NotCovered, which ends as a null body in Compile or as false in Evaluate. CallCompiledText takes
 * a whole call typed as text, such as f(1, -2), and runs it through the same Evaluate.
 */
#include "core/calculator/ScriptCompiled.h"

#include "core/calculator/FunctionObject.h"
#include "core/calculator/ScriptFrame.h"
#include "core/calculator/ScriptRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

namespace {

// Anything the tree does not take: the interpreter reads the body instead.
struct NotCovered {};

// Takes the int of Peek: the end mark -1 is not a space, so loops that skip spaces stop at the end
// of the text.
bool isSpace(int c) {
    return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r' || c == '\n';
}

// The interpreter's parse of one body fails beyond 128 stack entries; the tree counts the entries the
// same reading would use and keeps well under that bound, so that every body it takes is one the
// interpreter reads whole.
constexpr int kMaxEntries = 64;
// Entries of the reading that are in use before the expression (start, script form, return).
constexpr int kBaseEntries = 6;
// Characters read that cost one step beside each token, as in the interpreter.
constexpr std::size_t kCharsPerStep = 64;
// More arguments than a body within kMaxEntries can pass.
constexpr std::size_t kMaxArguments = 32;

} // namespace

// Recursive descent, from the loosest binding to the tightest: Expression, Binary, Unary, Factor,
// Primary. Each returns the index of its node in m_nodes, and operands are added before the node
// that uses them. Tokens are passed through Consume, which keeps the count that Body turns into
// the cost of a call.
class ScriptCompiledBody::Reader {
public:
    Reader(std::string_view src, const AgArray<AgString>& parameters, ScriptCompiledBody& out)
        : m_src(src), m_parameters(parameters), m_out(out) {}

    // Accepts "return", an expression and a semicolon. The letter test after the word keeps a name
    // such as "returned" from being taken for the keyword.
    void Body() {
        SkipSpace();
        if (m_src.substr(m_pos, 6) != "return" || ScriptIsAlpha(Peek(6))) throw NotCovered();
        Consume(6);
        if (Peek() == ';') throw NotCovered();
        m_out.m_root = Expression();
        // The interpreter stops reading at the end of the return statement.
        if (Peek() != ';') throw NotCovered();
        Consume(1);
        // Cost of one evaluation: "return a+b;" has 5 tokens and 11 characters, so 5 + 11 / 64 = 5
        // steps.
        m_out.m_steps = m_tokens + static_cast<std::int64_t>(m_pos / kCharsPerStep);
    }

private:
    // Holds entries for the life of a scope, so nesting adds up while operands side by side do
    // not. It also bounds the recursion of the reader, since each nested level takes at least one
    // entry. With the base of 6, a constant inside 57 brackets uses 6 + 57 + 1 = 64 entries and
    // passes; a 58th bracket is refused. When the constructor throws, the count stays raised,
    // which does not matter because Compile drops the reader.
    class Entries {
    public:
        Entries(Reader& reader, int count) : m_reader(reader), m_count(count) {
            m_reader.m_entries += count;
            if (m_reader.m_entries > kMaxEntries) throw NotCovered();
        }
        ~Entries() { m_reader.m_entries -= m_count; }
        Entries(const Entries&) = delete;
        Entries& operator=(const Entries&) = delete;

    private:
        Reader& m_reader;
        int m_count;
    };

    // Gives -1 past the end. The unsigned conversion keeps bytes above 127 positive, so none of
    // them looks like the end.
    int Peek(std::size_t ahead = 0) const {
        const std::size_t i = m_pos + ahead;
        return i < m_src.size() ? static_cast<unsigned char>(m_src[i]) : -1;
    }
    void SkipSpace() {
        while (isSpace(Peek()))
            ++m_pos;
        if (Peek() == '/' && (Peek(1) == '*' || Peek(1) == '/')) throw NotCovered(); // a comment
    }
    // Skips the spaces after the token too, so that the next Peek sees the first character of the
    // following token.
    void Consume(std::size_t length) {
        ++m_tokens;
        m_pos += length;
        SkipSpace();
    }
    bool AtKeyword(std::string_view keyword) const {
        return m_src.substr(m_pos, keyword.size()) == keyword && !ScriptIsAlpha(Peek(keyword.size()));
    }
    // Nodes refer to each other by index, which stays good when m_nodes grows and moves its
    // elements.
    int Add(Node node) {
        m_out.m_nodes.push_back(std::move(node));
        return static_cast<int>(m_out.m_nodes.size()) - 1;
    }
    // The last parameter of that name, as the interpreter binds them in order to one variable.
    int ParameterIndex(std::string_view name) const {
        for (std::size_t i = m_parameters.Size(); i-- > 0;)
            if (m_parameters.At(i).View() == name) return static_cast<int>(i);
        return -1;
    }

    // An expression without the comma, assignment and conditional forms.
    int Expression() {
        // An operator of a level below 4 is left unread. The caller then finds it where it wants a
        // semicolon, a comma or a closing bracket, and refuses the body.
        const int value = Binary(Unary(), 4);
        if (Peek() == '?') throw NotCovered();
        return value;
    }
    // Precedence climbing: value is the left operand, already read, and only operators of at least
    // minLevel are taken. The right operand is read one level higher, so equal levels group to the
    // left: in a-b-c the inner call stops at the second minus and returns b, the loop builds a-b,
    // then takes c.
    int Binary(int value, int minLevel) {
        for (;;) {
            const ScriptBinaryToken token = MatchScriptBinaryOperator(m_src, m_pos, false);
            if (token.op == ScriptBinaryOp::None || token.level < minLevel) return value;
            // The logical operators skip their right operand; the interpreter decides them.
            if (token.op == ScriptBinaryOp::Or || token.op == ScriptBinaryOp::And) throw NotCovered();
            Consume(static_cast<std::size_t>(token.length));
            // Released at the end of each turn, so a long flat sum does not use up the entries.
            Entries entries(*this, 2);
            const int right = Binary(Unary(), token.level + 1);
            Node node;
            node.kind = Kind::Binary;
            node.op = token.op;
            node.left = value;
            node.right = right;
            value = Add(std::move(node));
        }
    }
    int Unary() {
        const int c = Peek();
        // A doubled sign is not two signs: it goes on to Primary, which refuses it.
        const bool sign = (c == '+' || c == '-') && Peek(1) != c;
        if (c == '!' || c == '~') throw NotCovered();
        if (!sign) return Factor();
        Consume(1);
        Entries entries(*this, 1);
        const int operand = Unary();
        // A plus sign adds no node, but its token has been counted.
        if (c == '+') return operand;
        Node node;
        node.kind = Kind::Negate;
        node.left = operand;
        return Add(std::move(node));
    }
    // The exponent is read by Unary, which makes the operator group to the right and accept a
    // sign: 2**3**2 is 2**9 = 512, and 2**-1 is taken. A sign in front is read before the base, so
    // -2**2 is -(2**2) = -4.
    int Factor() {
        const int base = Primary();
        if (Peek() != '*' || Peek(1) != '*') return base;
        if (Peek(2) == '=') throw NotCovered();
        Consume(2);
        Entries entries(*this, 2);
        const int exponent = Unary();
        Node node;
        node.kind = Kind::Power;
        node.left = base;
        node.right = exponent;
        return Add(std::move(node));
    }
    int Primary() {
        Entries entries(*this, 1);
        const int c = Peek();
        if (c == '(') {
            Consume(1);
            // Without this test the word would be read as the name of a variable.
            if (AtKeyword("long") || AtKeyword("double")) throw NotCovered();
            const int value = Expression();
            if (Peek() != ')') throw NotCovered();
            Consume(1);
            return value;
        }
        if (ScriptIsDigit(c)) return Number();
        if (!ScriptIsLetter(c)) throw NotCovered();
        std::size_t end = m_pos;
        while (ScriptIsLetter(Peek(end - m_pos)) || ScriptIsDigit(Peek(end - m_pos)))
            ++end;
        Node node;
        node.name = AgString(m_src.substr(m_pos, end - m_pos));
        Consume(end - m_pos);
        // Set before the test for a call: EvalCall needs to know that a called name is also a
        // parameter.
        node.parameter = ParameterIndex(node.name.View());
        if (Peek() == '(') return Call(std::move(node));
        // An index, a member access or a doubled sign after a name is refused; the tree has no
        // node for them.
        const int next = Peek();
        if (next == '[' || next == '.' || ((next == '+' || next == '-') && Peek(1) == next))
            throw NotCovered();
        node.kind = node.parameter >= 0 ? Kind::Parameter : Kind::Variable;
        return Add(std::move(node));
    }
    // Receives the node with its name and parameter already filled in, and stands on the opening
    // bracket. An empty argument list is accepted.
    int Call(Node node) {
        Consume(1);
        Entries entries(*this, 2);
        if (Peek() != ')') {
            for (;;) {
                Entries argument(*this, 1);
                node.arguments.push_back(Expression());
                if (Peek() != ',') break;
                Consume(1);
            }
        }
        if (Peek() != ')') throw NotCovered();
        Consume(1);
        node.kind = Kind::Call;
        // The built-in is looked up once, here, by name and argument count. It is only the
        // fallback: a user function of that name is looked for at each evaluation, since the frame
        // may gain one later.
        std::size_t count = 0;
        const BuiltinEntry* table = BuiltinTable(&count);
        for (std::size_t i = 0; i < count; ++i)
            if (table[i].argumentCount == static_cast<int>(node.arguments.size()) &&
                node.name.View() == table[i].name) {
                node.builtin = i;
                break;
            }
        return Add(std::move(node));
    }
    int Number() {
        Node node;
        const std::size_t end = ScanScriptDecimal(m_src, m_pos, false, node.constant);
        if (end == 0) throw NotCovered();
        Consume(end - m_pos);
        return Add(std::move(node));
    }

    std::string_view m_src;
    const AgArray<AgString>& m_parameters;
    ScriptCompiledBody& m_out;
    // Between two tokens it stands on the first character of the next one, spaces skipped.
    std::size_t m_pos = 0;
    std::int64_t m_tokens = 0;
    int m_entries = kBaseEntries;
};

std::shared_ptr<const ScriptCompiledBody> ScriptCompiledBody::Compile(const AgArray<AgString>& parameters,
                                                                      std::string_view body) {
    auto compiled = std::make_shared<ScriptCompiledBody>();
    try {
        Reader(body, parameters, *compiled).Body();
    } catch (const NotCovered&) {
        return nullptr;
    }
    if (compiled->m_root >= 0) {
        // Marking comes first because Programmer reads the marks. Its false means that a numeric
        // subtree needs more than kPileNombres values at once, and the whole body is then refused.
        compiled->MarquerNombres(compiled->m_root);
        if (!compiled->Programmer(compiled->m_root, false)) return nullptr;
    }
    return compiled;
}

// One call being computed. Scoping is dynamic: a user function called from the body sees the caller's
// parameters, so they are put into the frame, as the interpreter does, before the first such call; before
// it nothing can tell whether they are there.
struct ScriptCompiledBody::Call {
    Call(ScriptRun& r, const AgArray<AgString>& p, std::span<const Nombre> a)
        : run(r), frame(r.Frame()), parameters(p), arguments(a) {}
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    // Goes backwards so that two parameters of the same name end with the caller's value. For
    // parameters (a, a) called with 1 and 2, saved holds the old value then 1; undoing puts back 1
    // first and the old value last.
    ~Call() {
        if (!bound) return;
        for (std::size_t i = parameters.Size(); i-- > 0;)
            frame.SlotAt(frame.LookupVariable(parameters.At(i))) = std::move(saved[i]);
    }
    // Does its work once per call, however many user functions the body calls; a body that calls
    // none leaves the parameters' values in the frame alone.
    void Bind() {
        if (bound) return;
        bound = true;
        saved.reserve(parameters.Size());
        for (std::size_t i = 0; i < parameters.Size(); ++i) {
            ScriptValue& slot = frame.SlotAt(frame.LookupVariable(parameters.At(i)));
            saved.push_back(slot);
            slot = Argument(i);
        }
    }

    ScriptRun& run;
    ScriptFrame& frame;
    ScriptValue Argument(std::size_t i) const {
        return arguments[i].reel ? ScriptValue::MakeReal(arguments[i].valeur)
                                 : ScriptValue::MakeInteger(arguments[i].valeur);
    }

    const AgArray<AgString>& parameters;
    std::span<const Nombre> arguments;
    // Element i is what the variable of parameter i held just before it was bound.
    std::vector<ScriptValue> saved;
    bool bound = false;
};

// Leaves value as it was when the constant is refused.
std::size_t ScanScriptDecimal(std::string_view src, std::size_t offset, bool expressionText, ScriptValue& value) {
    double number = 0.0;
    bool real = false;
    const std::size_t end = ScanScriptDecimal(src, offset, expressionText, number, real);
    if (end != 0) value = real ? ScriptValue::MakeReal(number) : ScriptValue::MakeInteger(number);
    return end;
}

// Returns the offset just after the constant, or 0 when it is refused; 0 cannot be a real end
// because at least one digit is read. From offset 0, "12.5e3+x" gives 6 with real set. number is
// written only on success, while real may have changed before a refusal.
std::size_t ScanScriptDecimal(std::string_view src, std::size_t offset, bool expressionText, double& number,
                              bool& real) {
    auto at = [&](std::size_t k) { return k < src.size() ? static_cast<int>(static_cast<unsigned char>(src[k])) : -1; };
    std::size_t i = offset;
    if (!ScriptIsDigit(at(i))) return 0;
    // "0" and "0.5" go on; "012" and "0x1F" are refused.
    if (at(i) == '0' && (ScriptIsDigit(at(i + 1)) || at(i + 1) == 'x' || at(i + 1) == 'X')) return 0;
    while (ScriptIsDigit(at(i)))
        ++i;
    real = false;
    if (at(i) == '.') {
        ++i;
        while (ScriptIsDigit(at(i)))
            ++i;
        // A point alone is enough: "12." is a real, as is "1e3" through the exponent below.
        real = true;
    }
    if (at(i) == 'e' || at(i) == 'E') {
        ++i;
        if (at(i) == '+' || at(i) == '-') ++i;
        // An exponent without digits, as in "2e+", refuses the whole constant instead of stopping
        // before the letter.
        if (!ScriptIsDigit(at(i))) return 0;
        while (ScriptIsDigit(at(i)))
            ++i;
        real = true;
    }
    if (!ScriptCanFollowConstant(at(i), expressionText)) return 0;
    number = ScriptRealValue(src.substr(offset, i - offset));
    return i;
}

// Computes one call and returns false when the tree cannot finish it, with result left unwritten.
// The steps charged are not given back. arguments must hold one number for each parameter, in
// order.
bool ScriptCompiledBody::Evaluate(ScriptRun& run, const AgArray<AgString>& parameters,
                                  std::span<const Nombre> arguments, ScriptValue& result) const {
    // The cost of the whole body is paid at once, before anything is computed or put into the
    // frame.
    if (!run.Budget().TryCharge(m_steps)) return false;
    ScriptFrame& frame = run.Frame();
    // The interpreter makes a variable of each parameter; it stays, empty, after a script's call (an
    // expression's run undoes it).
    if (!run.Options().expressionMode)
        for (std::size_t i = 0; i < parameters.Size(); ++i)
            if (frame.FindVariable(parameters.At(i).View()) < 0) frame.LookupVariable(parameters.At(i));
    try {
        // Lives inside the try block, so parameters it has bound are put back before this function
        // returns, on success and on error alike.
        Call call(run, parameters, arguments);
        result = Eval(m_root, call);
        return true;
    } catch (...) {
        // Errors are the interpreter's to report, with its message and position.
        return false;
    }
}

// Marks, from the leaves up, the nodes whose value can only be a number. A variable counts as one
// because EvalNombre gives up when it finds another kind. In a*2 + f(b), a*2 and b are marked, but
// the call is not, and so neither is the sum.
bool ScriptCompiledBody::MarquerNombres(int index) {
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    bool nombre = false;
    switch (node.kind) {
    case Kind::Constant:
        nombre = node.constant.IsNumber();
        break;
    case Kind::Parameter:
    case Kind::Variable:
        nombre = true;
        break;
    case Kind::Negate:
        nombre = MarquerNombres(node.left);
        break;
    case Kind::Binary: {
        // Both sides are visited before the test: with a direct &&, the right side would stay
        // unmarked whenever the left is not a number.
        const bool gauche = MarquerNombres(node.left);
        const bool droite = MarquerNombres(node.right);
        const bool arithmetique = node.op == ScriptBinaryOp::Add || node.op == ScriptBinaryOp::Sub ||
                                  node.op == ScriptBinaryOp::Mul || node.op == ScriptBinaryOp::Div;
        nombre = gauche && droite && arithmetique;
        break;
    }
    case Kind::Power: {
        const bool gauche = MarquerNombres(node.left);
        const bool droite = MarquerNombres(node.right);
        nombre = gauche && droite;
        break;
    }
    case Kind::Call:
        // A call is never marked, but its arguments are visited so that each can have its own
        // program.
        for (int argument : node.arguments)
            MarquerNombres(argument);
        break;
    }
    m_nodes[static_cast<std::size_t>(index)].nombre = nombre;
    return nombre;
}

// Goes down from the root and stops at the first marked node on each path: the program written
// there covers everything below it.
bool ScriptCompiledBody::Programmer(int index, bool parentNombre) {
    Node& node = m_nodes[static_cast<std::size_t>(index)];
    if (node.nombre) {
        if (parentNombre) return true;
        // All programs share m_programmes; a node keeps the position where its own begins.
        node.programme = static_cast<int>(m_programmes.size());
        int hauteur = 0;
        int hauteurMax = 0;
        Emettre(index, hauteur, hauteurMax);
        // Closes the program: EvalNombre reads on from one instruction to the next until
        // Code::End.
        m_programmes.push_back({});
        // EvalNombre pushes without checking the room left, so the greatest height is checked
        // here, once.
        return hauteurMax <= kPileNombres;
    }
    switch (node.kind) {
    case Kind::Negate:
        return Programmer(node.left, false);
    case Kind::Binary:
    case Kind::Power:
        return Programmer(node.left, false) && Programmer(node.right, false);
    case Kind::Call:
        for (int argument : node.arguments)
            if (!Programmer(argument, false)) return false;
        return true;
    default:
        return true;
    }
}

// Writes the subtree in postfix order and follows the height of the pile as it will be at run
// time. (a+b)*2 gives a, b, Add, 2, Mul with heights 1, 2, 1, 2, 1, so a maximum of 2; a+(b+(c+d))
// needs 4, since all four values are pushed before the first addition.
void ScriptCompiledBody::Emettre(int index, int& hauteur, int& hauteurMax) {
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    auto feuille = [&](Instruction instruction) {
        m_programmes.push_back(instruction);
        hauteurMax = std::max(hauteurMax, ++hauteur);
    };
    // The left operand must come first: EvalNombre takes the lower of the two values as the left
    // one, which matters for Sub, Div and Power.
    auto deux = [&](Code code) {
        Emettre(node.left, hauteur, hauteurMax);
        Emettre(node.right, hauteur, hauteurMax);
        m_programmes.push_back({code});
        --hauteur;
    };
    switch (node.kind) {
    case Kind::Constant:
        feuille({Code::Constant, node.constant.Kind() == ValueKind::Real, -1, node.constant.Number()});
        return;
    case Kind::Parameter:
        feuille({Code::Parameter, false, node.parameter});
        return;
    case Kind::Variable:
        // Keeps the node's index, not a slot of the frame: the name is looked up in the frame of
        // each run.
        feuille({Code::Variable, false, index});
        return;
    case Kind::Negate:
        Emettre(node.left, hauteur, hauteurMax);
        m_programmes.push_back({Code::Negate});
        return;
    case Kind::Power:
        deux(Code::Power);
        return;
    case Kind::Binary:
        switch (node.op) {
        case ScriptBinaryOp::Add:
            deux(Code::Add);
            return;
        case ScriptBinaryOp::Sub:
            deux(Code::Sub);
            return;
        case ScriptBinaryOp::Mul:
            deux(Code::Mul);
            return;
        // Only Div is left: MarquerNombres marks no binary node but the four arithmetic ones.
        default:
            deux(Code::Div);
            return;
        }
    // Not reached from a marked node, since a call and whatever contains it as an operand stay
    // unmarked.
    case Kind::Call:
        break;
    }
}

// Runs one program on a local pile of plain numbers, without making a ScriptValue for each step.
// Programmer has checked that the pile is high enough.
ScriptCompiledBody::Nombre ScriptCompiledBody::EvalNombre(int programme, const Call& call) const {
    std::array<Nombre, kPileNombres> pile;
    // haut is the top value. A push raises it first; an operator with two operands lowers it
    // first, so that haut[0] is the left operand and haut[1] the right one, and the result
    // replaces the left.
    Nombre* haut = pile.data() - 1;
    for (const Instruction* i = m_programmes.data() + programme;; ++i) {
        switch (i->code) {
        case Code::Constant:
            *++haut = {i->valeur, i->reel};
            break;
        case Code::Parameter:
            *++haut = call.arguments[static_cast<std::size_t>(i->index)];
            break;
        case Code::Variable: {
            const int slot = call.frame.FindVariable(m_nodes[static_cast<std::size_t>(i->index)].name.View());
            // A variable that does not exist, or holds something other than a number, ends the
            // evaluation. This is what lets MarquerNombres count variables as numbers.
            if (slot < 0) throw NotCovered();
            const ScriptValue& value = call.frame.ValueAt(slot);
            if (!value.IsNumber()) throw NotCovered();
            *++haut = {value.Number(), value.Kind() == ValueKind::Real};
            break;
        }
        case Code::Negate:
            haut->valeur = -haut->valeur;
            break;
        case Code::Power:
            // Always a real, even for two integers: 2**3 gives 8 as a real.
            --haut;
            *haut = {std::pow(haut[0].valeur, haut[1].valeur), true};
            break;
        case Code::Add:
            // One real operand makes the result real: 1 + 2.5 is the real 3.5, while 1 + 2 stays
            // an integer. Sub and Mul follow the same rule.
            --haut;
            *haut = {haut[0].valeur + haut[1].valeur, haut[0].reel || haut[1].reel};
            break;
        case Code::Sub:
            --haut;
            *haut = {haut[0].valeur - haut[1].valeur, haut[0].reel || haut[1].reel};
            break;
        case Code::Mul:
            --haut;
            *haut = {haut[0].valeur * haut[1].valeur, haut[0].reel || haut[1].reel};
            break;
        case Code::Div: {
            --haut;
            const Nombre a = haut[0];
            const Nombre b = haut[1];
            // A division by zero is the interpreter's to report; two integers divide as it does.
            if (b.valeur == 0.0) throw NotCovered();
            if (a.reel || b.reel) {
                *haut = {a.valeur / b.valeur, true};
            } else {
                ScriptValue quotient = ScriptValue::MakeInteger(a.valeur);
                quotient.DivideBy(ScriptValue::MakeInteger(b.valeur));
                *haut = {quotient.Number(), false};
            }
            break;
        }
        case Code::End:
            // A program is one expression, so a single value is left, at the bottom.
            return pile[0];
        }
    }
}

// A marked node is computed by its program in one go. The others, such as calls, comparisons and
// sums containing a call, are walked here with full script values, which need not be numbers.
ScriptValue ScriptCompiledBody::Eval(int index, Call& call) const {
    const Node& node = m_nodes[static_cast<std::size_t>(index)];
    if (node.nombre) {
        const Nombre n = EvalNombre(node.programme, call);
        return n.reel ? ScriptValue::MakeReal(n.valeur) : ScriptValue::MakeInteger(n.valeur);
    }
    switch (node.kind) {
    case Kind::Constant:
        return node.constant;
    case Kind::Parameter:
        return call.Argument(static_cast<std::size_t>(node.parameter));
    case Kind::Variable: {
        const int slot = call.frame.FindVariable(node.name.View());
        if (slot < 0) throw NotCovered();
        const ScriptValue& value = call.frame.ValueAt(slot);
        if (!value.IsNumber()) throw NotCovered();
        return value;
    }
    case Kind::Negate:
        return ScriptValue::Negate(Eval(node.left, call));
    case Kind::Binary: {
        ScriptValue left = Eval(node.left, call);
        const ScriptValue right = Eval(node.right, call);
        // The budget goes along so that an operation building a large value can charge for its
        // size.
        return ApplyScriptBinary(node.op, std::move(left), right, &call.run.Budget());
    }
    case Kind::Power: {
        const ScriptValue left = Eval(node.left, call);
        const ScriptValue exponent = Eval(node.right, call);
        return ScriptValue::Power(left, exponent);
    }
    case Kind::Call:
        return EvalCall(node, call);
    }
    throw NotCovered();
}

// Looks for a user function first, then for the built-in found by the reader. A user function
// whose parameter count differs from the call does not hide a built-in of that name.
ScriptValue ScriptCompiledBody::EvalCall(const Node& node, Call& call) const {
    const std::size_t count = node.arguments.size();
    ScriptFrame& frame = call.frame;
    // A name that is one of the parameters holds a number during the call: never a user function.
    if (node.parameter < 0) {
        const int slot = frame.FindVariable(node.name.View());
        if (slot >= 0 && frame.ValueAt(slot).Kind() == ValueKind::Function &&
            frame.ValueAt(slot).FunctionBody().parameters.Size() == count) {
            const ScriptValue function = frame.ValueAt(slot); // keeps the body alive
            const ScriptFunctionBody& body = function.FunctionBody();
            // A user function that matches but has no tree ends the evaluation; falling through to
            // a built-in of the same name would call the wrong function.
            if (!body.compiled) throw NotCovered();
            // On the machine stack: a call within a call has its own.
            std::array<Nombre, kMaxArguments> arguments;
            if (count > arguments.size()) throw NotCovered();
            for (std::size_t i = 0; i < count; ++i) {
                const ScriptValue value = Eval(node.arguments[i], call);
                if (!value.IsNumber()) throw NotCovered();
                arguments[i] = {value.Number(), value.Kind() == ValueKind::Real};
            }
            ScriptRun& run = call.run;
            // Tested before going deeper, so that a recursion through compiled bodies stays within
            // the same limits of depth and machine stack.
            if (run.CallDepth() >= run.Options().maxCallDepth ||
                run.NativeStackUsed() > ScriptRun::kNativeStackBudget)
                throw NotCovered();
            // Needed before the callee runs, because it reads names from the frame. If g() returns
            // x+1 and f(x) returns g(), then f(3) must put 3 into x for g to give 4.
            call.Bind();
            CallDepthGuard depth(run);
            ScriptValue result;
            // The callee's false becomes an exception again, so a failure at any depth makes every
            // Evaluate above it return false.
            if (!body.compiled->Evaluate(run, body.parameters, std::span(arguments.data(), count), result))
                throw NotCovered();
            return result;
        }
    }
    if (node.builtin == kNoBuiltin) throw NotCovered();
    // Four is the largest number of arguments that FunctionObject::Call takes.
    std::array<ScriptValue, 4> arguments;
    if (count > arguments.size()) throw NotCovered();
    for (std::size_t i = 0; i < count; ++i)
        arguments[i] = Eval(node.arguments[i], call);
    return CallBuiltin(node.builtin, arguments.data());
}

namespace {

// One argument of a call text: a decimal constant, with signs and brackets around it.
bool argumentTexte(std::string_view text, std::size_t& i, ScriptCompiledBody::Nombre& value, int depth) {
    // Starts at i and, on success, leaves i on the first character after the argument that is
    // neither a space nor a tab. The caller checks that character, so an operator there, as in
    // "2*3", refuses the text.
    auto at = [&](std::size_t k) { return k < text.size() ? static_cast<int>(static_cast<unsigned char>(text[k])) : -1; };
    while (at(i) == ' ' || at(i) == '\t')
        ++i;
    const int c = at(i);
    // Each sign or bracket goes one level deeper, so this bounds the recursion on a text such as
    // "((((1".
    if (depth > 16) return false;
    if ((c == '+' || c == '-') && at(i + 1) != c) {
        ++i;
        if (!argumentTexte(text, i, value, depth + 1)) return false;
        if (c == '-') value.valeur = -value.valeur;
    } else if (c == '(') {
        ++i;
        if (!argumentTexte(text, i, value, depth + 1) || at(i) != ')') return false;
        ++i;
    } else {
        // A refused constant sets i to 0, but the caller drops the position when this function
        // returns false.
        i = ScanScriptDecimal(text, i, true, value.valeur, value.reel);
        if (i == 0) return false;
    }
    while (at(i) == ' ' || at(i) == '\t')
        ++i;
    return true;
}

} // namespace

// Handles a text that is just one call with constant arguments, then perhaps spaces, tabs or
// semicolons. Returns false for any other text or when the call cannot be computed. steps is
// written only once the body has been tried; before that, result and steps keep their values.
bool CallCompiledText(ScriptFrame& frame, std::string_view text, const ScriptRunOptions& options, ScriptValue& result,
                      std::int64_t& steps) {
    auto at = [&](std::size_t k) { return k < text.size() ? static_cast<int>(static_cast<unsigned char>(text[k])) : -1; };
    std::size_t i = 0;
    while (at(i) == ' ' || at(i) == '\t')
        ++i;
    if (!ScriptIsLetter(at(i))) return false;
    const std::size_t nameBegin = i;
    while (ScriptIsLetter(at(i)) || ScriptIsDigit(at(i)))
        ++i;
    const std::string_view name = text.substr(nameBegin, i - nameBegin);
    while (at(i) == ' ' || at(i) == '\t')
        ++i;
    if (at(i) != '(') return false;
    ++i;
    std::array<ScriptCompiledBody::Nombre, kMaxArguments> arguments;
    std::size_t count = 0;
    // Starts at 3 and grows by 2 for each argument, whatever signs or brackets it has: f(1, -2)
    // costs 7 steps, to which Evaluate adds those of the body.
    std::int64_t tokens = 3;
    while (at(i) == ' ' || at(i) == '\t')
        ++i;
    if (at(i) != ')') {
        for (;;) {
            // The room is tested before the argument is written, so one argument too many refuses
            // the text.
            if (count == arguments.size() || !argumentTexte(text, i, arguments[count], 0)) return false;
            ++count;
            tokens += 2;
            if (at(i) != ',') break;
            ++i;
        }
    }
    if (at(i) != ')') return false;
    ++i;
    for (; i < text.size(); ++i)
        if (at(i) != ' ' && at(i) != '\t' && at(i) != ';') return false;

    const int slot = frame.FindVariable(name);
    if (slot < 0) return false;
    // The snapshot shares the frame's values and keeps them while the call runs, so the function is read
    // in place: a change to the frame during the call goes to a private copy.
    const ScriptFrame::Snapshot snapshot = frame.Save();
    const ScriptValue& function = frame.ValueAt(slot);
    if (function.Kind() != ValueKind::Function) return false;
    const ScriptFunctionBody& body = function.FunctionBody();
    if (!body.compiled || body.parameters.Size() != count) return false;
    ScriptRun run(frame, options);
    // The call itself takes one level of depth, so a limit of 0 refuses it.
    if (!run.Budget().TryCharge(tokens) || run.Options().maxCallDepth <= 0) return false;
    bool ok = false;
    {
        CallDepthGuard depth(run);
        ok = body.compiled->Evaluate(run, body.parameters, std::span(arguments.data(), count), result);
    }
    // Done on success and on failure, so the call leaves no trace in the frame, neither changed
    // values nor variables made for the parameters.
    frame.Restore(snapshot);
    // The remainder may be below zero after a refused charge; the floor keeps steps from exceeding
    // maxSteps.
    steps = options.maxSteps - std::max<std::int64_t>(run.Budget().Remaining(), 0);
    return ok;
}
