// The checks of a registration sheet before it is saved, apart from the screen.
#include "registers/customers/FichaCadastralValidacao.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// A sheet of a customer with a valid CPF and nothing else typed.
struct TCasoFicha {
    const char* nome = "";
    // Each key here replaces the base sheet's value, so an entry with an empty QString blanks a
    // field that the base sheet fills, such as the document.
    QMap<QString, QString> campos; // typed over the base sheet
    // Cases in the table that write {} in this slot pass an empty string, not "N". Only a case
    // built field by field, as in the title test, keeps this default. The table sets "S" here to
    // turn the document and company warnings into stops.
    QString bloqCgcInvCli = QStringLiteral("N");
    // The table sets "0" here so that a document or joint debtor's CPF already on another sheet
    // stops the save instead of only warning.
    QString bloqueiaCpfCgc = QStringLiteral("1");
    bool alteracao = false;
    bool selecionada = true;
    bool outraFicha = false;     // another sheet has the document
    bool devedorEmOutra = false; // another sheet has the joint debtor's CPF
    QStringList avisos;          // messages in order
    // Expected result of TValidacaoFicha::Passa. When false, the last warning must also be the one
    // whose para is set.
    bool passa = true;
    QString campo;               // the field of the last warning
    // The three flags below are expected on the last warning only. Cases that stop short of them
    // in the table get false.
    bool limpa = false;
    bool seleciona = false;
    bool mostraPagina = false;
};

// Builds the base sheet, with name MARIA and a CPF the validator accepts, and overlays the case's
// fields. The client code is fixed and the sheet number is 7. "Today" is fixed one day before the
// future-birth case's date, so that date counts as future.
QList<TAvisoFicha> Valida(const TCasoFicha& c)
{
    QMap<QString, QString> campos{{QStringLiteral("NomeCli"), QStringLiteral("MARIA")},
                                  {QStringLiteral("CGCCPFCLI"), QStringLiteral("529.982.247-25")}};
    for (auto i = c.campos.cbegin(); i != c.campos.cend(); ++i)
        campos.insert(i.key(), i.value());
    TFichaAValidar f;
    // The lambda holds its own copy of the merged map. A field that no case types reads as an
    // empty QString.
    f.texto = [campos](const QString& campo) { return campos.value(campo); };
    f.alteracao = c.alteracao;
    // Inclusion is always the opposite of alteration, so no case can have both or neither.
    f.inclusao = !c.alteracao;
    f.selecionada = c.selecionada;
    f.codCliente = QStringLiteral("00000001");
    f.codFicha = 7;
    f.bloqCgcInvCli = c.bloqCgcInvCli;
    f.bloqueiaCpfCgc = c.bloqueiaCpfCgc;
    f.hoje = QDate(2026, 3, 10);
    // The two lookups that follow stand in for searches of other sheets. Each returns the case's
    // flag and checks the key it was given.
    TValidacaoFicha v(nullptr);
    v.OutraFichaComDocumento = [&c](const QString&, const QString& cod) {
        // The client's own code must reach the document lookup only on alteration. An inclusion
        // must pass an empty code.
        EXPECT_EQ(cod, c.alteracao ? QStringLiteral("00000001") : QString());
        return c.outraFicha;
    };
    v.DevedorEmOutraFicha = [&c](const QString&, int codFicha) {
        // The joint debtor lookup must receive this sheet's number, 7, as set on the sheet above.
        EXPECT_EQ(codFicha, 7);
        return c.devedorEmOutra;
    };
    return v.Valida(f);
}

} // namespace

TEST(ValidacaoFichaCadastral, AvisosEmOrdemEOndeParam)
{
    using M = QMap<QString, QString>;
    const QString s = QStringLiteral("S"), zero = QStringLiteral("0");
    const QString invalida = QStringLiteral("Data Inválida!"), futura = QStringLiteral("A data não pode ser maior que a data atual.");
    // Fields go by position: nome, campos, bloqCgcInvCli, bloqueiaCpfCgc, alteracao, selecionada,
    // outraFicha, devedorEmOutra, avisos, passa, campo, limpa, seleciona, mostraPagina. Omitted
    // trailing fields keep their defaults.
    const TCasoFicha casos[] = {
        {"ficha completa passa", {}, {}, {}, false, true, false, false, {}, true, {}},
        {"alteração sem ficha escolhida", {}, {}, {}, true, false, false, false,
         {QStringLiteral("Pesquise o clinte que deseja alterar.")}, false, QStringLiteral("EdCodigo"), false, false, false},
        {"nome em branco", M{{QStringLiteral("NomeCli"), QStringLiteral("  ")}}, {}, {}, false, true, false, false,
         {QStringLiteral("O nome do cliente não pode ficar em branco.")}, false, QStringLiteral("NomeCli"), false, true, true},
        {"documento em branco só avisa", M{{QStringLiteral("CGCCPFCLI"), QString()}}, {}, {}, false, true, false, false,
         {QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !")}, true, QStringLiteral("CGCCPFCLI")},
        {"documento em branco bloqueado", M{{QStringLiteral("CGCCPFCLI"), QString()}}, s, {}, false, true, false, false,
         {QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !")}, false, QStringLiteral("CGCCPFCLI")},
        {"documento incompleto", M{{QStringLiteral("CGCCPFCLI"), QStringLiteral("5299822")}}, {}, {}, false, true, false,
         false, {QStringLiteral("CNPJ/CPF Incompleto!")}, false, QStringLiteral("CGCCPFCLI"), false, true, true},
        {"documento inválido só avisa", M{{QStringLiteral("CGCCPFCLI"), QStringLiteral("52998224726")}}, {}, {}, false,
         true, false, false, {QStringLiteral("CNPJ/CPF inválido!")}, true, QStringLiteral("CGCCPFCLI")},
        {"documento inválido bloqueado", M{{QStringLiteral("CGCCPFCLI"), QStringLiteral("52998224726")}}, s, {}, false,
         true, false, false, {QStringLiteral("CNPJ/CPF inválido!")}, false, QStringLiteral("CGCCPFCLI")},
        {"documento de outra ficha segue", {}, {}, {}, false, true, true, false,
         {QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ")}, true, QStringLiteral("CGCCPFCLI")},
        {"documento de outra ficha bloqueado na alteração", {}, {}, zero, true, true, true, false,
         {QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ")}, false, QStringLiteral("CGCCPFCLI"), false, true},
        {"nascimento inválido", M{{QStringLiteral("Dt_Nascimento"), QStringLiteral("31/02/2000")}}, {}, {}, false, true,
         false, false, {invalida}, false, QStringLiteral("Dt_Nascimento"), false, true, true},
        {"nascimento no futuro é apagado", M{{QStringLiteral("Dt_Nascimento"), QStringLiteral("11/03/2026")}}, {}, {},
         false, true, false, false, {futura}, false, QStringLiteral("Dt_Nascimento"), true, true, true},
        {"expedição inválida", M{{QStringLiteral("DtExpDocCli"), QStringLiteral("32/01/2020")}}, {}, {}, false, true,
         false, false, {invalida}, false, QStringLiteral("DtExpDocCli"), false, true, true},
        {"empresa sem cnpj só avisa", M{{QStringLiteral("NOMEEMP"), QStringLiteral("ACME")}}, {}, {}, false, true, false,
         false, {QStringLiteral("CNPJ não pode ser em branco.")}, true, QStringLiteral("CNPJEMP")},
        {"empresa sem cnpj bloqueada mostra a página", M{{QStringLiteral("NOMEEMP"), QStringLiteral("ACME")}}, s, {},
         false, true, false, false, {QStringLiteral("CNPJ não pode ser em branco.")}, false, QStringLiteral("CNPJEMP"),
         false, false, true},
        {"avisos se somam até o que para",
         M{{QStringLiteral("CGCCPFCLI"), QStringLiteral("52998224726")}, {QStringLiteral("NOMEEMP"), QStringLiteral("ACME")},
           {QStringLiteral("CPFDEV"), QStringLiteral("123")}},
         {}, {}, false, true, false, false,
         {QStringLiteral("CNPJ/CPF inválido!"), QStringLiteral("CNPJ não pode ser em branco."), QStringLiteral("CPF Incompleto!")},
         false, QStringLiteral("CPFDEV"), false, true, true},
        {"devedor sem cpf só avisa", M{{QStringLiteral("NOMEDEV"), QStringLiteral("JOSE")}}, {}, {}, false, true, false,
         false, {QStringLiteral("CPF não pode ser em branco.")}, true, QStringLiteral("CPFDEV")},
        {"devedor sem cpf bloqueado mostra a página", M{{QStringLiteral("NOMEDEV"), QStringLiteral("JOSE")}}, s, {}, false,
         true, false, false, {QStringLiteral("CPF não pode ser em branco.")}, false, QStringLiteral("CPFDEV"), false, false,
         true},
        {"devedor de outra ficha bloqueado", M{{QStringLiteral("CPFDEV"), QStringLiteral("52998224725")}}, {}, zero, false,
         true, false, true, {QStringLiteral("Já existe uma ficha cadastral para este CPF")}, false, QStringLiteral("CPFDEV")},
        {"devedor de outra ficha segue", M{{QStringLiteral("CPFDEV"), QStringLiteral("52998224725")}}, {}, {}, false, true,
         false, true, {QStringLiteral("Já existe uma ficha cadastral para este CPF")}, true, QStringLiteral("CPFDEV")},
    };
    for (const TCasoFicha& c : casos) {
        SCOPED_TRACE(c.nome);
        const QList<TAvisoFicha> avisos = Valida(c);
        QStringList mensagens;
        for (const TAvisoFicha& a : avisos)
            mensagens << a.mensagem;
        // Comparing the whole list checks both which warnings appear and their order. In the
        // accumulating case, the invalid document and the blank company CNPJ only warn, then the
        // short joint debtor CPF stops.
        EXPECT_EQ(mensagens, c.avisos);
        EXPECT_EQ(TValidacaoFicha::Passa(avisos), c.passa);
        // A sheet with no warnings has no last field or flags to check.
        if (avisos.isEmpty())
            continue;
        const TAvisoFicha& ultimo = avisos.last();
        EXPECT_EQ(ultimo.campo, c.campo);
        // Only the final warning may stop. Any earlier one in the list must have let validation go
        // on.
        EXPECT_EQ(ultimo.para, !c.passa);
        EXPECT_EQ(ultimo.limpa, c.limpa);
        EXPECT_EQ(ultimo.seleciona, c.seleciona);
        EXPECT_EQ(ultimo.mostraPagina, c.mostraPagina);
    }
}

TEST(ValidacaoFichaCadastral, DocumentoEmBrancoEDataDeExpedicaoAvisamComTitulo)
{
    // Lists which fields' first warnings carry the title "Atenção". An invalid birth date is
    // expected to carry an empty title.
    const struct {
        const char* campo;
        const char* texto;
        const char* titulo;
    } casos[] = {{"CGCCPFCLI", "", "Atenção"}, {"DtExpDocCli", "32/01/2020", "Atenção"}, {"Dt_Nascimento", "31/02/2000", ""}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.campo);
        TCasoFicha c;
        c.nome = caso.campo;
        // The field names and texts here are plain ASCII, so Latin-1 reads them exactly.
        c.campos.insert(QString::fromLatin1(caso.campo), QString::fromLatin1(caso.texto));
        // QList::value(0) yields a default warning if the list is empty, so a missing warning
        // would show as a title mismatch rather than a crash. The title is read as UTF-8 because
        // "Atenção" has accented characters.
        EXPECT_EQ(Valida(c).value(0).titulo, QString::fromUtf8(caso.titulo));
    }
}
