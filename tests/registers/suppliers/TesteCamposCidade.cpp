// The shared state, city and document fields inside a small register form:
// Enter runs each field's check, Ok runs all of them.
#include "CadastroTeste.h"

#include "core/LoginContext.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/FrmBasico.h"
#include "core/Mensagens.h"
#include "registers/suppliers/CadCid.h"
#include "registers/suppliers/CamposCidade.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <ostream>

namespace {

// A register form carrying the group as the registers do.
class THospedeiro : public TFrmBasico
{
public:
    // Builds the group and an Ok button on a plain form; Ok runs every field check through
    // ValidaTodos and stores 1 or 0, leaving -1 when Ok was never clicked.
    THospedeiro()
    {
        auto* l = new QVBoxLayout(this);
        campos = new TCamposCidade(this);
        l->addWidget(campos);
        BtOk = new QPushButton(QStringLiteral("&Ok"), this);
        BtOk->setObjectName(QStringLiteral("BtOk"));
        l->addWidget(BtOk);
        connect(BtOk, &QPushButton::clicked, this, [this] { resultadoOk = campos->ValidaTodos() ? 1 : 0; });
        // The group moves focus through this hook; recording the call lets TrataTecla tell that a
        // check has already placed the focus itself.
        campos->Foca = [this](QWidget* w) {
            focoDefinido = true;
            w->setFocus();
        };
    }
    TCamposCidade* campos;
    QPushButton* BtOk;
    int resultadoOk = -1;
    bool focoDefinido = false;

protected:
    // The group sees each key first. On Return, only the check of the field that has focus runs;
    // if it fails or moves focus through Foca the key is consumed, otherwise the key goes on to
    // the base form's handling.
    bool TrataTecla(QKeyEvent* e) override
    {
        if (campos->TrataTecla(e))
            return true;
        if (e->key() == Qt::Key_Return) {
            QWidget* foco = ControleDaTecla();
            // Pairs each checked field with its exit check; fields missing from this table get no
            // check on Enter.
            const std::pair<QWidget*, std::function<bool()>> checagens[] = {
                {campos->Estado, [this] { return campos->EstadoExit2(); }},
                {campos->CodCidade, [this] { return campos->CodCidadeExit2(); }},
                {campos->TipoPessoa, [this] { return campos->TipoPessoaExit2(); }},
                {campos->CGCCPF, [this] { return campos->CGCCPFExit2(); }},
                {campos->InscEst, [this] { return campos->InscEstExit2(); }},
            };
            for (const auto& [edit, checa] : checagens)
                if (edit == foco) {
                    // Cleared before the check so only a focus move made by this check counts.
                    focoDefinido = false;
                    if (!checa() || focoDefinido)
                        return true;
                }
        }
        // Escape is reported as unhandled instead of being passed to the base form.
        if (e->key() == Qt::Key_Escape)
            return false;
        return TFrmBasico::TrataTecla(e);
    }
};

struct TelaCamposCidade {
    THospedeiro* f = nullptr;
    // Falls back to the form itself when no widget has focus, so key clicks always have a target.
    QWidget* Foco() const { return f->focusWidget() ? f->focusWidget() : f; }
    QString FocoNome() const { return f->focusWidget() ? f->focusWidget()->objectName() : QString(); }
    void Tecla(int k) { QTest::keyClick(Foco(), Qt::Key(k)); }
    // Gives focus without typing or pressing Enter, to exercise what happens on entering a field.
    void Em(QLineEdit* e) { e->setFocus(); }
    // Types into a field and leaves it with Enter.
    void Preenche(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        // Selecting first makes the typed text replace what is there; with empty text only Enter
        // is sent.
        e->selectAll();
        QTest::keyClicks(e, texto);
        QTest::keyClick(e, Qt::Key_Return);
    }
    TCamposCidade* c() const { return f->campos; }
};

// One table-driven case: both blocking flags are applied before the form is shown, then the steps
// run, then the optional extra checks, and the recorded messages must equal the list exactly and
// in order.
struct CasoCampoCidade {
    const char* nome;
    bool bloqueiaDocumento;
    bool bloqueiaInscricao;
    std::function<void(TelaCamposCidade&)> passos;
    QStringList mensagens;
    // Empty by default so cases that only check messages can leave it out.
    std::function<void(TelaCamposCidade&)> confere = {};
};

} // namespace

class CamposCidade : public CadastroTeste
{
protected:
    void SetUp() override
    {
        CadastroTeste::SetUp();
        // SP, MG and EX are registered states; EX exists only to be a state the inscription check
        // has no rule for.
        for (const char* uf : {"SP", "MG", "EX"})
            Executa(QStringLiteral("update or insert into ESTADOS (ESTADO, ALIQICM) values (:P1, 18) matching (ESTADO)"),
                    {QString::fromLatin1(uf)});
        // RS is removed so it can serve as a state that is not registered.
        Executa(QStringLiteral("delete from ESTADOS where ESTADO = 'RS'"));
        // Exactly two cities remain: 00007 in SP and 00012 in MG.
        Executa(QStringLiteral("delete from CIDADES"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values "
                               "('00007', 'CAMPINAS', 'SP', '3509502')"));
        Executa(QStringLiteral("insert into CIDADES (CODCIDADE, CIDADE, ESTADO, CODMUNICIPIO) values "
                               "('00012', 'BELO HORIZONTE', 'MG', '3106200')"));
    }
    void TearDown() override
    {
        CadastroTeste::TearDown();
    }
};

TEST_F(CamposCidade, ChecagensPorCampo)
{
    const CasoCampoCidade casos[] = {
        {"estado em branco", false, false, [](TelaCamposCidade& t) { t.Preenche(t.c()->Estado, QString()); },
         {QStringLiteral("O Estado não pode ficar em Branco!")},
         [](TelaCamposCidade& t) { EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado")); }},
        {"estado nao cadastrado", false, false, [](TelaCamposCidade& t) { t.Preenche(t.c()->Estado, QStringLiteral("rs")); },
         {QStringLiteral("O Estado não está cadastrado")},
         [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->Estado->text(), QString()); }},
        {"codigo completado e achado no estado", false, false,
         [](TelaCamposCidade& t) {
             // "12" is padded to five digits, found under MG, and focus moves on to Cep.
             t.Preenche(t.c()->Estado, QStringLiteral("MG"));
             t.Preenche(t.c()->CodCidade, QStringLiteral("12"));
         },
         {},
         [](TelaCamposCidade& t) {
             EXPECT_EQ(t.c()->CodCidade->text(), QStringLiteral("00012"));
             EXPECT_EQ(t.c()->NomeCidade(), QStringLiteral("BELO HORIZONTE"));
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Cep"));
         }},
        {"codigo de outro estado", false, false,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->Estado, QStringLiteral("MG"));
             // "7" becomes 00007, which belongs to SP, so under MG it is refused, cleared and
             // focus stays on the code.
             t.Preenche(t.c()->CodCidade, QStringLiteral("7"));
         },
         {QStringLiteral("Código da Cidade Não Cadastrada!")},
         [](TelaCamposCidade& t) {
             EXPECT_EQ(t.c()->CodCidade->text(), QString());
             EXPECT_EQ(t.c()->NomeCidade(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCidade"));
         }},
        {"codigo em branco", false, false,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->Estado, QStringLiteral("SP"));
             t.Preenche(t.c()->CodCidade, QString());
         },
         {QStringLiteral("Cidade não pode ficar em branco!")}},
        {"entrar no codigo sem estado", false, false, [](TelaCamposCidade& t) { t.Em(t.c()->CodCidade); },
         {QStringLiteral("O Estado não pode ficar em Branco!")},
         [](TelaCamposCidade& t) { EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado")); }},
        {"tipo de pessoa invalido", false, false,
         [](TelaCamposCidade& t) { t.Preenche(t.c()->TipoPessoa, QStringLiteral("x")); },
         {QStringLiteral("Tipo de Pessoa inválido!")},
         [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->TipoPessoa->text(), QString()); }},
        {"cpf invalido so avisa", false, false,
         [](TelaCamposCidade& t) {
             // A lower-case "f" is accepted and the list shows Física.
             t.Preenche(t.c()->TipoPessoa, QStringLiteral("f"));
             EXPECT_EQ(t.c()->MostraTipoPes->currentText(), QStringLiteral("Física"));
             // This CPF differs from the valid one used below only in its last two digits; without
             // blocking it only warns and the digits stay.
             t.Preenche(t.c()->CGCCPF, QStringLiteral("52998224700"));
         },
         {QStringLiteral("CPF Inválido!")}, [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->DocumentoDigitos(), QStringLiteral("52998224700")); }},
        {"cpf invalido bloqueado", true, false,
         [](TelaCamposCidade& t) {
             // With BloqueiaDocumento the same CPF is cleared and focus stays on the document
             // field.
             t.Preenche(t.c()->TipoPessoa, QStringLiteral("F"));
             t.Preenche(t.c()->CGCCPF, QStringLiteral("52998224700"));
         },
         {QStringLiteral("CPF Inválido!")},
         [](TelaCamposCidade& t) {
             EXPECT_EQ(t.c()->DocumentoDigitos(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("CGCCPF"));
         }},
        {"cpf valido", true, false,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->TipoPessoa, QStringLiteral("F"));
             t.Preenche(t.c()->CGCCPF, QStringLiteral("52998224725"));
         },
         {}, [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->DocumentoDigitos(), QStringLiteral("52998224725")); }},
        {"cnpj invalido bloqueado", true, false,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->TipoPessoa, QStringLiteral("J"));
             // Differs from the valid CNPJ in the Ok case only in its last digit.
             t.Preenche(t.c()->CGCCPF, QStringLiteral("11222333000180"));
         },
         {QStringLiteral("CGC Inválido!")}, [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->DocumentoDigitos(), QString()); }},
        {"documento em branco bloqueado", true, false, [](TelaCamposCidade& t) { t.Preenche(t.c()->CGCCPF, QString()); },
         {QStringLiteral("CNPJ/CPF não pode ficar em branco!")}},
        {"documento em branco avisa", false, false, [](TelaCamposCidade& t) { t.Preenche(t.c()->CGCCPF, QString()); },
         {QStringLiteral("Atenção: CNPJ/CPF está em branco!")}},
        {"inscricao isento", false, true,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->Estado, QStringLiteral("MG"));
             // ISENTO passes even with inscription blocking on.
             t.Preenche(t.c()->InscEst, QStringLiteral("ISENTO"));
         },
         {}},
        {"inscricao invalida bloqueada", false, true,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->Estado, QStringLiteral("SP"));
             t.Preenche(t.c()->TipoPessoa, QStringLiteral("J"));
             // Differs from the valid SP inscription below only in its last digit; with blocking
             // it is cleared.
             t.Preenche(t.c()->InscEst, QStringLiteral("110042490115"));
         },
         {QStringLiteral("Inscrição estadual inválida para o estado!")},
         [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->InscEst->text(), QString()); }},
        {"inscricao valida", false, true,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->Estado, QStringLiteral("SP"));
             t.Preenche(t.c()->TipoPessoa, QStringLiteral("J"));
             t.Preenche(t.c()->InscEst, QStringLiteral("110042490114"));
         },
         {}, [](TelaCamposCidade& t) { EXPECT_EQ(t.c()->InscEst->text(), QStringLiteral("110042490114")); }},
        {"inscricao em branco bloqueada", false, true,
         [](TelaCamposCidade& t) {
             t.Preenche(t.c()->Estado, QStringLiteral("SP"));
             t.Preenche(t.c()->InscEst, QString());
         },
         {QStringLiteral("Inscrição Estadual não pode ficar em branco!")}},
        {"inscricao em estado fora da lista", false, false,
         [](TelaCamposCidade& t) {
             // EX is registered but unknown to the inscription check, which clears both the state
             // and the inscription and sends focus back to Estado.
             t.Preenche(t.c()->Estado, QStringLiteral("EX"));
             t.Preenche(t.c()->InscEst, QStringLiteral("123"));
         },
         {QStringLiteral("Estado inválido favor verificar.")},
         [](TelaCamposCidade& t) {
             EXPECT_EQ(t.c()->Estado->text(), QString());
             EXPECT_EQ(t.c()->InscEst->text(), QString());
             EXPECT_EQ(t.FocoNome(), QStringLiteral("Estado"));
         }},
        {"ok roda todas e para na primeira", false, false,
         [](TelaCamposCidade& t) {
             // setText skips the per-field checks; Ok then runs them all and stops at the first
             // failure. "12" becomes 00012, an MG city, under SP, so that single message is raised
             // and the blank fields after it raise nothing.
             t.c()->Estado->setText(QStringLiteral("SP"));
             t.c()->CodCidade->setText(QStringLiteral("12"));
             QTest::mouseClick(t.f->BtOk, Qt::LeftButton);
         },
         {QStringLiteral("Código da Cidade Não Cadastrada!")},
         [](TelaCamposCidade& t) { EXPECT_EQ(t.f->resultadoOk, 0); }},
        {"ok com tudo valido", false, false,
         [](TelaCamposCidade& t) {
             // The two blocking flags stay off in this case. Besides answering 1, the full run
             // normalizes the fields: "7" is padded to 00007.
             t.c()->Estado->setText(QStringLiteral("SP"));
             t.c()->CodCidade->setText(QStringLiteral("7"));
             t.c()->TipoPessoa->setText(QStringLiteral("J"));
             t.c()->CGCCPF->setText(QStringLiteral("11222333000181"));
             t.c()->InscEst->setText(QStringLiteral("110042490114"));
             QTest::mouseClick(t.f->BtOk, Qt::LeftButton);
         },
         {}, [](TelaCamposCidade& t) {
             EXPECT_EQ(t.f->resultadoOk, 1);
             EXPECT_EQ(t.c()->CodCidade->text(), QStringLiteral("00007"));
             EXPECT_EQ(t.c()->DocumentoDigitos(), QStringLiteral("11222333000181"));
         }},
    };
    for (const CasoCampoCidade& c : casos) {
        SCOPED_TRACE(c.nome);
        TGravadorMensagens gravador;
        TelaCamposCidade t;
        // A new host and a new recorder for each case keep fields, focus and messages from leaking
        // between cases.
        t.f = new THospedeiro;
        t.c()->BloqueiaDocumento = c.bloqueiaDocumento;
        t.c()->BloqueiaInscricao = c.bloqueiaInscricao;
        t.f->show();
        // Activating the window makes setFocus calls take effect at once, which the focus checks
        // depend on.
        QApplication::setActiveWindow(t.f);
        c.passos(t);
        if (c.confere)
            c.confere(t);
        EXPECT_EQ(gravador.Textos(), c.mensagens);
        t.f->close();
        // Processes pending deleteLater requests so objects left by this case are gone before the
        // next one starts.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

TEST_F(CamposCidade, RegistroMostradoEBloqueiosDaTransportadora)
{
    // Document blocking on, inscription blocking off, for the carrier setting
    // LeBloqueiosTransportadora reads.
    Executa(QStringLiteral("update PARACAD set BLOQCGCINVTRN = 'S', BLOQIEINVTRN = 'N'"));
    TGravadorMensagens gravador;
    THospedeiro f;
    f.campos->LeBloqueiosTransportadora();
    // The update changes nothing when PARACAD is empty, so blocking is expected only if a row
    // exists.
    EXPECT_EQ(f.campos->BloqueiaDocumento, Valor(QStringLiteral("select count(*) from PARACAD")).toInt() > 0);
    EXPECT_FALSE(f.campos->BloqueiaInscricao);
    const struct {
        const char* tipo;
        const char* documento;
        const char* lista;
        const char* digitos;
    } casos[] = {{"F", "52998224725", "Física", "52998224725"},
                 {"", "11222333000181", "Jurídica", "11222333000181"},
                 {"J", "11222333000181", "Jurídica", "11222333000181"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.tipo);
        // Mostra loads a stored record into the fields; the CEP comes back as bare digits and the
        // city name is looked up from MG and 00012.
        f.campos->Mostra(QStringLiteral("MG"), QStringLiteral("00012"), QStringLiteral("30110000"),
                         QString::fromLatin1(c.tipo), QString::fromLatin1(c.documento), QStringLiteral("ISENTO"));
        EXPECT_EQ(f.campos->MostraTipoPes->currentText(), QString::fromUtf8(c.lista));
        EXPECT_EQ(f.campos->DocumentoDigitos(), QString::fromLatin1(c.digitos));
        EXPECT_EQ(f.campos->CepDigitos(), QStringLiteral("30110000"));
        EXPECT_EQ(f.campos->NomeCidade(), QStringLiteral("BELO HORIZONTE"));
    }
    // Showing a record, ISENTO inscription included, raises no message at all.
    EXPECT_TRUE(gravador.registros.isEmpty());
}

TEST_F(CamposCidade, F2EBotaoAbremOCadastroDeCidades)
{
    TGravadorMensagens gravador;
    for (const bool porTecla : {true, false}) {
        SCOPED_TRACE(porTecla);
        TelaCamposCidade t;
        t.f = new THospedeiro;
        t.f->show();
        QApplication::setActiveWindow(t.f);
        // After a valid state, Enter moves focus to CodCidade, where F2 is pressed.
        t.Preenche(t.c()->Estado, QStringLiteral("SP"));
        EXPECT_EQ(t.FocoNome(), QStringLiteral("CodCidade"));
        // CadCid must be null before each attempt, so the second pass relies on the first pass's
        // window being gone after its close and the deferred-delete flush.
        ASSERT_TRUE(CadCid.isNull());
        if (porTecla)
            t.Tecla(Qt::Key_F2);
        else
            QTest::mouseClick(t.c()->BtIncluiCidade, Qt::LeftButton);
        ASSERT_FALSE(CadCid.isNull());
        EXPECT_EQ(CadCid->windowTitle(), QStringLiteral("Cadastro de Cidades"));
        CadCid->close();
        t.f->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The recorder covers both passes; on failure the recorded messages are printed joined by '|'.
    EXPECT_TRUE(gravador.registros.isEmpty()) << gravador.Textos().join('|').toStdString();
}
