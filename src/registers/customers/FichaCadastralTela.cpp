#include "registers/customers/FichaCadastral.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/db/Transacao.h"
#include "registers/customers/FichaCadastralGravacao.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

QPointer<TFFichaCadastral> FFichaCadastral;

namespace {

QDate LeData(const QString& texto)
{
    return QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
}

} // namespace

TFFichaCadastral::TFFichaCadastral(QWidget* pai) : TFrmChildBasico(pai)
{
    setObjectName(QStringLiteral("FFichaCadastral"));
    setWindowTitle(QStringLiteral("Ficha Cadastral"));
    FFichaCadastral = this;
    auto* raiz = new QHBoxLayout(this);
    auto* grade = new QGridLayout;
    int linha = 0;
    auto campo = [&](QLineEdit*& e, const char* nome, const QString& rotulo, int tamanho) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaxLength(tamanho);
        grade->addWidget(new QLabel(rotulo, this), linha, 0);
        grade->addWidget(e, linha++, 1);
        m_campos << e;
    };
    campo(CodCliente, "CodCliente", QStringLiteral("Cliente"), 8);
    campo(NomeCli, "NomeCli", QStringLiteral("Nome"), 60);
    campo(CGCCPFCLI, "CGCCPFCLI", QStringLiteral("CPF/CNPJ"), 18);
    campo(Dt_Nascimento, "Dt_Nascimento", QStringLiteral("Data de Nasc"), 10);
    campo(ENDERECORESCLI, "ENDERECORESCLI", QStringLiteral("Endereço:"), 59);
    campo(BAIRRORESCLI, "BAIRRORESCLI", QStringLiteral("Bairro:"), 30);
    campo(UFRESCLI, "UFRESCLI", QStringLiteral("Estado"), 2);
    campo(CODCIDADERESCLI, "CODCIDADERESCLI", QStringLiteral("Cidade"), 5);
    campo(CEPRESCLI, "CEPRESCLI", QStringLiteral("Cep:"), 8);
    campo(ANORESCLI, "ANORESCLI", QStringLiteral("Tempo de resid Anos"), 3);
    campo(MESRESCLI, "MESRESCLI", QStringLiteral("Meses"), 2);
    campo(TELEFONECLI, "TELEFONECLI", QStringLiteral("Telefone"), 10);
    campo(CELULARCLI, "CELULARCLI", QStringLiteral("Celular"), 10);
    campo(EMAILCLI, "EMAILCLI", QStringLiteral("E-Mail"), 60);
    campo(DataAdmissao, "DataAdmissao", QStringLiteral("Admissão"), 7);
    campo(NOMEDEV, "NOMEDEV", QStringLiteral("Devedor Solidário"), 60);
    campo(CPFDEV, "CPFDEV", QStringLiteral("CPF"), 14);
    CodCliente->setReadOnly(true);
    for (QLineEdit* e : {NomeCli, ENDERECORESCLI, BAIRRORESCLI, UFRESCLI, NOMEDEV})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
            const int p = e->cursorPosition();
            e->setText(t.toUpper());
            e->setCursorPosition(p);
        });
    auto* esquerda = new QVBoxLayout;
    esquerda->addLayout(grade);
    Painel0 = new QLabel(this);
    Painel0->setObjectName(QStringLiteral("Painel0"));
    esquerda->addWidget(Painel0);
    raiz->addLayout(esquerda, 1);
    auto* botoes = new QVBoxLayout;
    auto botao = [&](QPushButton*& b, const char* nome, const QString& texto) {
        b = new QPushButton(texto, this);
        b->setObjectName(QString::fromLatin1(nome));
        b->setAutoDefault(false);
        botoes->addWidget(b);
    };
    botao(BtInc, "BtInc", QStringLiteral("&Inclusão"));
    botao(BtAlt, "BtAlt", QStringLiteral("&Alteração"));
    botao(BtExc, "BtExc", QStringLiteral("&Exclusão"));
    botao(BtPesq, "BtPesq", QStringLiteral("&Pesquisa"));
    botao(BtOk, "BtOk", QStringLiteral("&Ok"));
    botao(BtCancelar, "BtCancelar", QStringLiteral("&Cancelar"));
    botao(BtImprimir, "BtImprimir", QStringLiteral("&Imprimir"));
    botao(BtSair, "BtSair", QStringLiteral("&Sair"));
    botoes->addStretch(1);
    raiz->addLayout(botoes);
    connect(BtInc, &QPushButton::clicked, this, [this] { Incluir(); });
    connect(BtAlt, &QPushButton::clicked, this, [this] { Alterar(); });
    connect(BtPesq, &QPushButton::clicked, this, [this] { Pesquisar(); });
    connect(BtExc, &QPushButton::clicked, this, [this] { Excluir(); });
    PainelPesquisa = new QWidget(this);
    PainelPesquisa->setObjectName(QStringLiteral("PainelPesquisa"));
    auto* vp = new QVBoxLayout(PainelPesquisa);
    auto* hp = new QHBoxLayout;
    hp->addWidget(new QLabel(QStringLiteral("Pesquisa por nome:"), PainelPesquisa));
    EdPesquisaNome = new QLineEdit(PainelPesquisa);
    EdPesquisaNome->setObjectName(QStringLiteral("EdPesquisaNome"));
    hp->addWidget(EdPesquisaNome, 1);
    auto* localizar = new QPushButton(QStringLiteral("&Localizar"), PainelPesquisa);
    localizar->setObjectName(QStringLiteral("BtLocalizar"));
    localizar->setAutoDefault(false);
    hp->addWidget(localizar);
    vp->addLayout(hp);
    GridPesquisa = new QTableWidget(0, 4, PainelPesquisa);
    GridPesquisa->setObjectName(QStringLiteral("GridPesquisa"));
    GridPesquisa->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Ficha"), QStringLiteral("Nome"),
                                             QStringLiteral("Cgc - Cpf")});
    GridPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    vp->addWidget(GridPesquisa);
    esquerda->addWidget(PainelPesquisa);
    PainelPesquisa->hide();
    connect(localizar, &QPushButton::clicked, this, [this] { Localizar(); });
    connect(GridPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { EscolheDaPesquisa(); });
    EdCodigo = new QLineEdit(this);
    EdCodigo->setObjectName(QStringLiteral("EdCodigo"));
    EdCodigo->setMaxLength(8);
    EdCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), EdCodigo));
    grade->addWidget(EdCodigo, 0, 2);
    EdCodigo->hide();
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtCancelar, &QPushButton::clicked, this, [this] { Cancelar(); });
    connect(BtSair, &QPushButton::clicked, this, &QWidget::close);
    // "&Imprimir" previews the sheets of the customer shown.
    connect(BtImprimir, &QPushButton::clicked, this, [this] {
        const QString codigo = CodCliente->text().trimmed();
        if (codigo.isEmpty()) {
            MsgInformacao(QStringLiteral("É necessário que uma ficha esteja sendo visualizada!"), QStringLiteral("Atenção"));
            return;
        }
        SaidaFicha()(QStringLiteral("V"), PaginasFicha(codigo));
    });

    TConexao* c = ConexaoPrincipal();
    m_bloqCgcInvCli = FPrimeiroTexto(c, QStringLiteral("select first 1 BLOQCGCINVCLI from PARACAD")).trimmed();
    m_bloqueiaCpfCgc = FPrimeiroTexto(c, QStringLiteral("select first 1 BLOQUEIACPFCGC from PARAFAT")).trimmed();
    PLimpaCampos();
    Habilita(false);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
}

TFFichaCadastral::~TFFichaCadastral() = default;

void TFFichaCadastral::PLimpaCampos()
{
    for (QLineEdit* e : std::as_const(m_campos))
        e->clear();
    CodFicha = 0;
}

void TFFichaCadastral::Habilita(bool sim)
{
    for (QLineEdit* e : std::as_const(m_campos))
        if (e != CodCliente)
            e->setEnabled(sim);
}

void TFFichaCadastral::Incluir()
{
    Operacao = QStringLiteral("I");
    Painel0->setText(QStringLiteral("Inclusão"));
    PLimpaCampos();
    FichaSelecionada = false;
    Habilita(true);
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    NomeCli->setFocus();
}

void TFFichaCadastral::Cancelar()
{
    PainelPesquisa->hide();
    EdCodigo->clear();
    EdCodigo->hide();
    Operacao.clear();
    Painel0->clear();
    PLimpaCampos();
    FichaSelecionada = false;
    Habilita(false);
    BtInc->setEnabled(true);
    BtAlt->setEnabled(true);
    BtOk->setEnabled(false);
    BtCancelar->setEnabled(false);
}

void TFFichaCadastral::PNovaFichaCliente(const QString& codigo, const QString& nome, const QString& documento)
{
    Incluir();
    CodCliente->setText(codigo);
    NomeCli->setText(nome);
    CGCCPFCLI->setText(FSoNumeros(documento));
}

bool TFFichaCadastral::PAbreFichaCliente(const QString& documento, const QString& codigo)
{
    const QString doc = FSoNumeros(documento);
    const QVariant numero = FPrimeiroValor(
        ConexaoPrincipal(),
        doc.isEmpty() ? QStringLiteral("select first 1 CODFICHA from FICHACADASTRAL where CODCLIENTE = :P1 order by CODFICHA")
                      : QStringLiteral("select first 1 CODFICHA from FICHACADASTRAL where CGCCPFCLI = :P1 order by CODFICHA"),
        {doc.isEmpty() ? codigo : doc});
    return !numero.isNull() && CarregaFicha(numero.toInt());
}

// Shows the sheet of that number, ready to be altered.
bool TFFichaCadastral::CarregaFicha(int codFicha)
{
    TQueryBdeDbExpress q(ConexaoPrincipal());
    q.SQL().SetText(QStringLiteral("select * from FICHACADASTRAL where CODFICHA = :P"));
    q.ParamByName(QStringLiteral("P")).SetAsInteger(codFicha);
    q.Open();
    if (q.IsEmpty())
        return false;
    QVariantMap linha;
    const char* const colunas[] = {"CODCLIENTE", "NOMECLI", "CGCCPFCLI", "DATANASCIMENTOCLI", "ENDERECORESCLI",
                                   "BAIRRORESCLI", "UFRESCLI", "CODCIDADERESCLI", "CEPRESCLI", "ANORESCLI",
                                   "MESRESCLI", "TELEFONECLI", "CELULARCLI", "EMAILCLI", "DATAADMISSAOCLI",
                                   "NOMEDEV", "CPFDEV", "CODFICHA"};
    for (const char* c : colunas)
        linha.insert(QString::fromLatin1(c), q.FieldByName(QString::fromLatin1(c)).Value());
    Mostra(linha);
    FichaSelecionada = true;
    Operacao = QStringLiteral("A");
    Painel0->setText(QStringLiteral("Alteração"));
    Habilita(true);
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    EdCodigo->hide();
    return true;
}

// "&Exclusão": the sheet shown, or the one of the code typed, is deleted
// after the confirmation; its customer stays as it is.
void TFFichaCadastral::Excluir()
{
    if (FichaSelecionada) {
        PExcluiFicha();
        return;
    }
    Operacao = QStringLiteral("E");
    Painel0->setText(QStringLiteral("Exclusão"));
    PLimpaCampos();
    Habilita(false);
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    EdCodigo->clear();
    EdCodigo->show();
    EdCodigo->setEnabled(true);
    EdCodigo->setFocus();
}

void TFFichaCadastral::PExcluiFicha()
{
    if (CodFicha == 0) {
        MsgInformacao(QStringLiteral("Não há cliente selecionado para exclusão."));
    } else if (MsgPergunta(QStringLiteral("Confirma a exclusão?"))) {
        try {
            TTransacao transacao(ConexaoPrincipal());
            TQueryBdeDbExpress q(ConexaoPrincipal());
            q.SQL().SetText(QStringLiteral("delete from FICHACADASTRAL where CODFICHA = :P"));
            q.ParamByName(QStringLiteral("P")).SetAsInteger(CodFicha);
            q.ExecSQL();
            transacao.Confirma();
        } catch (const std::exception& e) {
            MsgErro(QStringLiteral("Não foi possível excluir a ficha cadastral:\n") + QString::fromUtf8(e.what()));
        }
    }
    Cancelar();
    FichaSelecionada = false;
}

// "&Pesquisa": the name box and the grid of the sheets found.
void TFFichaCadastral::Pesquisar()
{
    Operacao = QStringLiteral("P");
    Painel0->setText(QStringLiteral("Pesquisa"));
    PLimpaCampos();
    Habilita(false);
    PainelPesquisa->show();
    GridPesquisa->setRowCount(0);
    EdPesquisaNome->clear();
    EdPesquisaNome->setFocus();
}

void TFFichaCadastral::Localizar()
{
    TQueryBdeDbExpress q(ConexaoPrincipal());
    q.SQL().SetText(TGravacaoFichaCadastral::SqlPesquisaNome());
    q.ParamByName(QStringLiteral("PNome")).SetAsString(EdPesquisaNome->text().trimmed().toUpper());
    q.Open();
    GridPesquisa->setRowCount(0);
    for (q.First(); !q.Eof(); q.Next()) {
        const int l = GridPesquisa->rowCount();
        GridPesquisa->insertRow(l);
        const char* const colunas[] = {"CODCLIENTE", "CODFICHA", "NOMECLI", "CGCCPFCLI"};
        for (int c = 0; c < 4; ++c)
            GridPesquisa->setItem(l, c, new QTableWidgetItem(q.FieldByName(QString::fromLatin1(colunas[c])).AsString().trimmed()));
    }
    if (GridPesquisa->rowCount() == 0) {
        MsgInformacao(QStringLiteral("Não foi encontrada uma ficha para este cliente."));
        EdPesquisaNome->setFocus();
        return;
    }
    GridPesquisa->setCurrentCell(0, 0);
    GridPesquisa->setFocus();
}

void TFFichaCadastral::EscolheDaPesquisa()
{
    const int l = GridPesquisa->currentRow();
    if (l < 0 || !GridPesquisa->item(l, 1))
        return;
    const int numero = GridPesquisa->item(l, 1)->text().toInt();
    PainelPesquisa->hide();
    CarregaFicha(numero);
}

void TFFichaCadastral::Alterar()
{
    Operacao = QStringLiteral("A");
    Painel0->setText(QStringLiteral("Alteração"));
    BtInc->setEnabled(false);
    BtOk->setEnabled(true);
    BtCancelar->setEnabled(true);
    if (!FichaSelecionada) {
        Habilita(false);
        EdCodigo->clear();
        EdCodigo->show();
        EdCodigo->setEnabled(true);
        EdCodigo->setFocus();
        return;
    }
    Habilita(true);
    NomeCli->setFocus();
}

// The code box left by Enter: the customer's sheet, its code zero-filled.
void TFFichaCadastral::CodigoDigitado()
{
    const QString codigo = ZeroEsquerda(EdCodigo->text().trimmed(), 8);
    EdCodigo->setText(codigo);
    const bool exclusao = Operacao == QLatin1String("E");
    if (PAbreFichaCliente(QString(), codigo)) {
        if (exclusao) {
            PExcluiFicha();
            Excluir();
        }
    } else {
        FichaSelecionada = false;
        MsgAviso(QStringLiteral("Cliente não Cadastrado"));
        EdCodigo->clear();
        EdCodigo->setFocus();
    }
}

void TFFichaCadastral::Mostra(const QVariantMap& l)
{
    auto t = [&l](const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
    CodCliente->setText(t("CODCLIENTE"));
    NomeCli->setText(t("NOMECLI"));
    CGCCPFCLI->setText(t("CGCCPFCLI"));
    const QDate nascimento = l.value(QStringLiteral("DATANASCIMENTOCLI")).toDate();
    Dt_Nascimento->setText(nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    ENDERECORESCLI->setText(t("ENDERECORESCLI"));
    BAIRRORESCLI->setText(t("BAIRRORESCLI"));
    UFRESCLI->setText(t("UFRESCLI"));
    CODCIDADERESCLI->setText(t("CODCIDADERESCLI"));
    CEPRESCLI->setText(t("CEPRESCLI"));
    ANORESCLI->setText(t("ANORESCLI"));
    MESRESCLI->setText(t("MESRESCLI"));
    TELEFONECLI->setText(t("TELEFONECLI"));
    CELULARCLI->setText(t("CELULARCLI"));
    EMAILCLI->setText(t("EMAILCLI"));
    const QString admissao = t("DATAADMISSAOCLI");
    DataAdmissao->setText(admissao.size() == 6 ? admissao.left(2) + QLatin1Char('/') + admissao.mid(2) : admissao);
    NOMEDEV->setText(t("NOMEDEV"));
    CPFDEV->setText(t("CPFDEV"));
    CodFicha = l.value(QStringLiteral("CODFICHA")).toInt();
}

bool TFFichaCadastral::Falha(QLineEdit* campo, const QString& mensagem, bool limpa)
{
    MsgAviso(mensagem);
    if (limpa)
        campo->clear();
    campo->setFocus();
    campo->selectAll();
    return false;
}

bool TFFichaCadastral::FValidaDados()
{
    const QDate hoje = QDate::currentDate();
    if (Operacao == QLatin1String("A") && !FichaSelecionada) {
        MsgAviso(QStringLiteral("Pesquise o clinte que deseja alterar."));
        EdCodigo->setFocus();
        return false;
    }
    if (NomeCli->text().trimmed().isEmpty())
        return Falha(NomeCli, QStringLiteral("O nome do cliente não pode ficar em branco."));
    const bool bloqCgc = m_bloqCgcInvCli == QLatin1String("S");
    const QString doc = FSoNumeros(CGCCPFCLI->text());
    if (doc.isEmpty()) {
        MsgAviso(QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !"), QStringLiteral("Atenção"));
        if (bloqCgc) {
            CGCCPFCLI->setFocus();
            return false;
        }
    } else {
        if (doc.size() != 11 && doc.size() != 14)
            return Falha(CGCCPFCLI, QStringLiteral("CNPJ/CPF Incompleto!"));
        if (!ValidaCpfCnpj(doc, doc.size() == 11 ? QStringLiteral("F") : QStringLiteral("J"))) {
            MsgAviso(QStringLiteral("CNPJ/CPF inválido!"));
            if (bloqCgc) {
                CGCCPFCLI->setFocus();
                return false;
            }
        }
        TGravacaoFichaCadastral g(ConexaoPrincipal());
        if (g.FOutraFichaComDocumento(doc, Operacao == QLatin1String("I") ? QString() : CodCliente->text().trimmed())) {
            MsgAviso(QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ"));
            if (m_bloqueiaCpfCgc == QLatin1String("0")) {
                CGCCPFCLI->setFocus();
                CGCCPFCLI->selectAll();
                return false;
            }
        }
    }
    if (!Dt_Nascimento->text().trimmed().isEmpty()) {
        const QDate d = LeData(Dt_Nascimento->text());
        if (!d.isValid())
            return Falha(Dt_Nascimento, QStringLiteral("Data Inválida!"));
        const QString m = ficha::FChecaDataNaoFutura(d, hoje);
        if (!m.isEmpty())
            return Falha(Dt_Nascimento, m, true);
    }
    if (const QString m = ficha::FChecaMesesResidencia(MESRESCLI->text()); !m.isEmpty())
        return Falha(MESRESCLI, m, true);
    if (const QString m = ficha::FChecaMesAno(DataAdmissao->text(), hoje, true); !m.isEmpty())
        return Falha(DataAdmissao, m, m.startsWith(QLatin1String("A Data")));
    const QString cpfDev = FSoNumeros(CPFDEV->text());
    if (!cpfDev.isEmpty()) {
        if (cpfDev.size() != 11)
            return Falha(CPFDEV, QStringLiteral("CPF Incompleto!"));
        if (!ValidaCpfCnpj(cpfDev, QStringLiteral("F"))) {
            MsgAviso(QStringLiteral("CPF Inválido!"));
            if (bloqCgc) {
                CPFDEV->setFocus();
                return false;
            }
        }
        TGravacaoFichaCadastral g(ConexaoPrincipal());
        if (g.FDevedorEmOutraFicha(cpfDev, CodFicha)) {
            MsgAviso(QStringLiteral("Já existe uma ficha cadastral para este CPF"));
            if (m_bloqueiaCpfCgc == QLatin1String("0")) {
                CPFDEV->setFocus();
                return false;
            }
        }
    }
    return true;
}

QVariantMap TFFichaCadastral::Valores() const
{
    auto t = [](const QLineEdit* e) -> QVariant {
        const QString s = e->text().trimmed();
        return s.isEmpty() ? QVariant() : QVariant(s);
    };
    auto inteiro = [](const QLineEdit* e) -> QVariant {
        bool ok = false;
        const int n = e->text().trimmed().toInt(&ok);
        return ok ? QVariant(n) : QVariant();
    };
    const QDate nascimento = LeData(Dt_Nascimento->text());
    return {{QStringLiteral("NOMECLI"), NomeCli->text().trimmed()},
            {QStringLiteral("CGCCPFCLI"), FSoNumeros(CGCCPFCLI->text())},
            {QStringLiteral("DATANASCIMENTOCLI"), nascimento.isValid() ? QVariant(nascimento) : QVariant()},
            {QStringLiteral("ENDERECORESCLI"), t(ENDERECORESCLI)},
            {QStringLiteral("BAIRRORESCLI"), t(BAIRRORESCLI)},
            {QStringLiteral("UFRESCLI"), t(UFRESCLI)},
            {QStringLiteral("CODCIDADERESCLI"), t(CODCIDADERESCLI)},
            {QStringLiteral("CEPRESCLI"), t(CEPRESCLI)},
            {QStringLiteral("ANORESCLI"), inteiro(ANORESCLI)},
            {QStringLiteral("MESRESCLI"), inteiro(MESRESCLI)},
            {QStringLiteral("TELEFONECLI"), t(TELEFONECLI)},
            {QStringLiteral("CELULARCLI"), t(CELULARCLI)},
            {QStringLiteral("EMAILCLI"), t(EMAILCLI)},
            {QStringLiteral("DATAADMISSAOCLI"), FSoNumeros(DataAdmissao->text()).isEmpty() ? QVariant()
                                                                                             : QVariant(FSoNumeros(DataAdmissao->text()))},
            {QStringLiteral("NOMEDEV"), t(NOMEDEV)},
            {QStringLiteral("CPFDEV"), FSoNumeros(CPFDEV->text()).isEmpty() ? QVariant() : QVariant(FSoNumeros(CPFDEV->text()))}};
}

void TFFichaCadastral::Ok()
{
    if (Operacao.isEmpty() || !FValidaDados())
        return;
    QVariantMap f = Valores();
    TGravacaoFichaCadastral g(ConexaoPrincipal());
    try {
        if (Operacao == QLatin1String("I")) {
            g.Inclui(f);
        } else {
            f.insert(QStringLiteral("CODCLIENTE"), CodCliente->text().trimmed());
            f.insert(QStringLiteral("CODFICHA"), CodFicha);
            if (!g.Altera(f))
                MsgAviso(QStringLiteral("Cliente não encontrado."));
        }
    } catch (const std::exception& e) {
        MsgErro(QStringLiteral("Não foi possível gravar a ficha cadastral:\n") + QString::fromUtf8(e.what()));
        return;
    }
    const bool inclusao = Operacao == QLatin1String("I");
    PImprimeFicha(f.value(QStringLiteral("CODCLIENTE")).toString());
    Cancelar();
    FichaSelecionada = false;
    if (inclusao)
        Incluir();
    else
        Alterar();
}

bool TFFichaCadastral::TeclaFuncao(int numero)
{
    if (numero == 2 && BtInc->isEnabled()) {
        BtInc->click();
        return true;
    }
    if (numero == 4 && BtExc->isEnabled()) {
        BtExc->click();
        return true;
    }
    if (numero == 8 && BtPesq->isEnabled()) {
        BtPesq->click();
        return true;
    }
    if (numero == 3 && BtAlt->isEnabled()) {
        BtAlt->click();
        return true;
    }
    return TFrmChildBasico::TeclaFuncao(numero);
}

bool TFFichaCadastral::TrataTecla(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        if (PainelPesquisa->isVisible()) {
            PainelPesquisa->hide();
            Cancelar();
            return true;
        }
        if (BtCancelar->isEnabled())
            Cancelar();
        else
            close();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == EdPesquisaNome) {
        Localizar();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == GridPesquisa) {
        EscolheDaPesquisa();
        return true;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == EdCodigo) {
        CodigoDigitado();
        return true;
    }
    return TFrmChildBasico::TrataTecla(e);
}
