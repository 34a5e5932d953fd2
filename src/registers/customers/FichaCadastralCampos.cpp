// How the registration sheet's fields take keys: the one-letter boxes of the
// document type and the marital status, the characters each field accepts,
// the phone mask, Enter from a field into the option list after it and
// Shift+Tab back, and the CPF/CNPJ left by Enter (its check, its mask and the
// offer to bring the customer register's data into a new sheet).
#include "registers/customers/FichaCadastral.h"

#include "core/FuncoesDocumento.h"
#include "core/FuncoesTexto.h"
#include "core/GravadorRegistro.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/MascaraEdit.h"
#include "registers/customers/FichaCadastralGravacao.h"

#include <QComboBox>
#include <QDate>
#include <QDateTime>
#include <QEvent>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>

#include <tuple>

namespace {

struct TCaixaLetra {
    const char* lista;
    const char* seguinte; // the field after the box and its list
    QString letras;       // the letter of each list item, in the list's order
    QString titulo;
    QStringList validos;  // the lines of the warning, in the warning's order
    int largura;
};

const TCaixaLetra& CaixaDocumento()
{
    static const TCaixaLetra c{"DOCUMENTOCLI",
                               "ORGAOEMISSORCLI",
                               QStringLiteral("HICPRE"),
                               QStringLiteral("Tipo de documento inválido !"),
                               {QStringLiteral("[ H ] CARTEIRA DE HABILITAÇÃO"), QStringLiteral("[ I ] CARTEIRA DE IDENTIDADE"),
                                QStringLiteral("[ C ] CARTEIRA PROFISSIONAL"), QStringLiteral("[ P ] PASSAPORTE"),
                                QStringLiteral("[ R ] REGISTRO CONSELHO CLASSE"), QStringLiteral("[ E ] REGISTRO DE ESTRANGEIRO")},
                               35};
    return c;
}

const TCaixaLetra& CaixaEstadoCivil()
{
    static const TCaixaLetra c{"EstadoCivilCli",
                               "NOMEMAECLI",
                               QStringLiteral("SCVDO"),
                               QStringLiteral("Tipo de Estado civil inválido !"),
                               {QStringLiteral("[ S ] SOLTEIRO"), QStringLiteral("[ C ] CASADO"), QStringLiteral("[ V ] VIÚVO"),
                                QStringLiteral("[ D ] DISQUITADO"), QStringLiteral("[ O ] OUTROS")},
                               33};
    return c;
}

// The warning of a letter box: the title, a blank line, "Válidos:" and one
// line per choice, every line but the last padded to the widest.
QString AvisoLetra(const TCaixaLetra& c)
{
    QStringList linhas{c.titulo, QString(), QStringLiteral("Válidos:")};
    linhas += c.validos;
    for (int i = 0; i + 1 < linhas.size(); ++i)
        linhas[i] = linhas[i].leftJustified(c.largura, QLatin1Char(' '));
    return linhas.join(QLatin1Char('\n'));
}

// A field followed by an option list: Enter in the field chooses the list's
// item and moves into it; Shift+Tab in the field goes to a fixed field, and
// Shift+Tab in the list goes back to the field given.
struct TSaltoOpcao {
    const char* campo;
    const char* comShift; // empty: Shift+Tab as usual
    const char* lista;
    int item;
    const char* volta;
};

const TSaltoOpcao kSaltos[] = {
    {"BAIRRORESCLI", "MESRESCLI", "TipoResCli", 0, "BAIRRORESCLI"},
    {"TELEFONECLI", "MESRESCLI", "TIPOTELCLI", 1, "TELEFONECLI"},
    {"NOMEEMP", "", "TIPOSERVICOCLI", 1, "EMAILCLI"},
    {"NOMEEMPCON", "UFCON", "TipoServicoCon", 1, "NOMEEMPCON"},
    {"NOMEMAEDEV", "NOMEMAEDEV", "TIPODOCUMENTODEV", 0, "NOMEMAEDEV"},
    {"UFDEV", "ORGAOEMISSORDEV", "EstadoCivilDev", 0, "UFDEV"},
    {"CODCIDADEDEV", "UFRESDEV", "TipoResDev", 0, "CODCIDADEDEV"},
    {"TELEFONERESDEV", "UFRESDEV", "TIPOTELRESDEV", 1, "TELEFONERESDEV"},
};

const char* const kSoDigitos[] = {"CGCCPFCLI", "CEPRESCLI", "ANORESCLI", "MESRESCLI", "CNPJEMP", "RAMALEMP", "CEPEMP",
                                  "CPFCON", "CNPJEMPCON", "RAMALCON", "RENDACON", "CPFDEV", "DOCUMENTODEV", "CEPRESDEV",
                                  "ANORESDEV", "MESRESDEV", "NumeroBeneficio", "numerocartao", "CODAGENCIADEV", "CONTADEV"};
const char* const kSoLetras[] = {"UFCLI", "ORGAOEMISSORCLI", "UFRESCLI", "UFEMP", "UFRESDEV", "ORGAOEMISSORDEV"};
const char* const kContaBanco[] = {"NUMBANCOCLI", "CODAGENCIACLI", "CONTACLI"};
const char* const kTelefones[] = {"TELEFONECLI", "CELULARCLI",   "TELEFONEEMP", "TELAGENCIACLI", "TELEFONEREF1",
                                  "TELEFONEREF2", "TELEFONECON", "CELULARDEV",  "TELEFONERESDEV"};

// The fields a sheet takes as they are from the customer's register.
const std::pair<QLineEdit* TFFichaCadastral::*, const char*> kDadosDoCliente[] = {
    {&TFFichaCadastral::CodCliente, "CODCLIENTE"},          {&TFFichaCadastral::NomeCli, "NOMECLI"},
    {&TFFichaCadastral::ENDERECORESCLI, "ENDERECORESCLI"},  {&TFFichaCadastral::BAIRRORESCLI, "BAIRRORESCLI"},
    {&TFFichaCadastral::UFRESCLI, "UFRESCLI"},              {&TFFichaCadastral::CODCIDADERESCLI, "CODCIDADERESCLI"},
    {&TFFichaCadastral::CEPRESCLI, "CEPRESCLI"},            {&TFFichaCadastral::TELEFONECLI, "TELEFONECLI"},
    {&TFFichaCadastral::EMAILCLI, "EMAILCLI"},
};

QString TextoData(const QVariant& v)
{
    const QDate d = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

} // namespace

void TFFichaCadastral::PreparaCidades()
{
    const std::tuple<const char*, const char*, const char*> cidades[] = {
        {"UFRESCLI", "CODCIDADERESCLI", "CidadeResCli"}, {"UFEMP", "CodCidadeEmp", "CidadeEmp"}, {"UFRESDEV", "CODCIDADEDEV", "CidadeDev"}};
    for (const auto& [uf, cod, nome] : cidades) {
        TCidadeFicha c{findChild<QLineEdit*>(QString::fromLatin1(uf)), findChild<QLineEdit*>(QString::fromLatin1(cod)), nullptr};
        auto* grade = qobject_cast<QGridLayout*>(c.codigo->parentWidget()->layout());
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(c.codigo), &linha, &coluna, &linhas, &colunas);
        c.lista = new QComboBox(c.codigo->parentWidget());
        c.lista->setObjectName(QString::fromLatin1(nome));
        c.lista->setMinimumWidth(160);
        grade->addWidget(c.lista, linha, coluna + 1);
        setTabOrder(c.codigo, c.lista);
        QLineEdit* codigo = c.codigo;
        QComboBox* lista = c.lista;
        connect(lista, &QComboBox::activated, codigo, [codigo, lista](int i) { codigo->setText(lista->itemData(i).toString()); });
        connect(codigo, &QLineEdit::textChanged, lista,
                [lista](const QString& t) { lista->setCurrentIndex(t.trimmed().isEmpty() ? -1 : lista->findData(t.trimmed())); });
        // Emptying the state empties its city.
        connect(c.estado, &QLineEdit::textChanged, lista, [codigo, lista](const QString& t) {
            if (!t.trimmed().isEmpty())
                return;
            codigo->clear();
            lista->clear();
        });
        m_cidades.append(c);
    }
}

void TFFichaCadastral::CarregaCidades(const TCidadeFicha& c)
{
    const QSignalBlocker bloqueio(c.lista);
    c.lista->clear();
    const QString uf = c.estado->text().trimmed();
    if (!uf.isEmpty()) {
        for (const auto& [codigo, cidade] : TGravacaoFichaCadastral(ConexaoPrincipal()).Cidades(uf))
            c.lista->addItem(cidade, codigo);
    }
    const QString codigo = c.codigo->text().trimmed();
    c.lista->setCurrentIndex(codigo.isEmpty() ? -1 : c.lista->findData(codigo));
}

void TFFichaCadastral::CarregaTodasCidades()
{
    for (const TCidadeFicha& c : std::as_const(m_cidades))
        CarregaCidades(c);
}

bool TFFichaCadastral::AbreCidades(QLineEdit* estado)
{
    for (const TCidadeFicha& c : std::as_const(m_cidades)) {
        if (c.estado != estado)
            continue;
        CarregaCidades(c);
        // The joint debtor's list only while the sheet is edited and its
        // city is empty.
        if (estado->objectName() == QLatin1String("UFRESDEV")
            && (Operacao.Ociosa() || Operacao == TOpcao::Pesquisa || !c.codigo->text().trimmed().isEmpty()))
            return false;
        c.lista->setFocus();
        return true;
    }
    return false;
}

void TFFichaCadastral::PreparaCampos()
{
    auto campo = [this](const char* nome) { return findChild<QLineEdit*>(QString::fromLatin1(nome)); };
    auto filtro = [&](const char* nome, const QString& padrao) {
        if (QLineEdit* e = campo(nome))
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(padrao), e));
    };
    for (const char* nome : kSoDigitos)
        filtro(nome, QStringLiteral("\\d*"));
    for (const char* nome : kSoLetras)
        filtro(nome, QStringLiteral("[A-Za-z]*"));
    for (const char* nome : kContaBanco)
        filtro(nome, QStringLiteral("[0-9a-z-]*"));

    PreparaCidades();
    // The phones take the installation's mask; without one, digits only.
    bool semLiterais = true;
    m_mascaraTelefone =
        FMascaraEditQt(TGravacaoFichaCadastral(ConexaoPrincipal()).MascaraTelefone(), &semLiterais);
    for (const char* nome : kTelefones) {
        QLineEdit* e = campo(nome);
        m_telefones << e;
        if (m_mascaraTelefone.isEmpty())
            e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), e));
        else
            e->setInputMask(m_mascaraTelefone);
    }

    // The letter boxes, each beside its list, before it in the focus order.
    for (const TCaixaLetra* c : {&CaixaDocumento(), &CaixaEstadoCivil()}) {
        auto* lista = findChild<QComboBox*>(QString::fromLatin1(c->lista));
        auto* grade = qobject_cast<QGridLayout*>(lista->parentWidget()->layout());
        auto* caixa = new QLineEdit(this);
        caixa->setObjectName(c == &CaixaDocumento() ? QStringLiteral("EdTipoDoc") : QStringLiteral("EdEstadoCivil"));
        caixa->setMaxLength(1);
        caixa->setMaximumWidth(30);
        (c == &CaixaDocumento() ? EdTipoDoc : EdEstadoCivil) = caixa;
        m_campos << caixa;
        int linha = 0, coluna = 0, linhas = 0, colunas = 0;
        grade->getItemPosition(grade->indexOf(lista), &linha, &coluna, &linhas, &colunas);
        grade->addWidget(caixa, linha, coluna + 1, Qt::AlignRight);
        const QString letras = c->letras;
        // Choosing an item puts its letter in the box; emptying the box
        // clears the choice.
        connect(lista, &QComboBox::currentIndexChanged, caixa, [caixa, letras](int i) {
            if (i >= 0 && i < letras.size())
                caixa->setText(letras.at(i));
        });
        connect(caixa, &QLineEdit::textChanged, lista, [lista](const QString& t) {
            if (t.isEmpty())
                lista->setCurrentIndex(-1);
        });
        // Left by Tab or the mouse with a letter, the box chooses its item.
        connect(caixa, &QLineEdit::editingFinished, lista, [caixa, lista, letras] {
            const int i = letras.indexOf(caixa->text().trimmed().toUpper());
            if (!caixa->text().trimmed().isEmpty() && i >= 0)
                lista->setCurrentIndex(i);
        });
    }
    const QList<QWidget*> ordem = {campo("RgCli"),  EdTipoDoc, findChild<QComboBox*>(QStringLiteral("DOCUMENTOCLI")),
                                   campo("ORGAOEMISSORCLI"), campo("UFCLI"), campo("DtExpDocCli"), EdEstadoCivil,
                                   findChild<QComboBox*>(QStringLiteral("EstadoCivilCli")), campo("NOMEMAECLI")};
    for (int i = 0; i + 1 < ordem.size(); ++i)
        setTabOrder(ordem.at(i), ordem.at(i + 1));
}

bool TFFichaCadastral::TeclaNaLetra(QLineEdit* caixa, QKeyEvent* e)
{
    const TCaixaLetra& c = caixa == EdTipoDoc ? CaixaDocumento() : CaixaEstadoCivil();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        SaiDaLetra(caixa, true);
        return true;
    }
    if (e->key() == Qt::Key_Tab && !caixa->text().trimmed().isEmpty()) {
        SaiDaLetra(caixa, false);
        return true;
    }
    const QString texto = e->text();
    if (texto.isEmpty() || (texto.at(0).category() == QChar::Other_Control && e->key() != Qt::Key_Backspace))
        return false; // moving keys, function keys, Escape, Delete
    const QString letra = texto.toUpper();
    if (e->key() == Qt::Key_Backspace || letra.size() != 1 || !c.letras.contains(letra)) {
        MsgAviso(AvisoLetra(c));
        return true;
    }
    // Typing clears the list's choice until the box is left.
    findChild<QComboBox*>(QString::fromLatin1(c.lista))->setCurrentIndex(-1);
    caixa->setText(letra);
    return true;
}

void TFFichaCadastral::SaiDaLetra(QLineEdit* caixa, bool enter)
{
    const TCaixaLetra& c = caixa == EdTipoDoc ? CaixaDocumento() : CaixaEstadoCivil();
    auto* lista = findChild<QComboBox*>(QString::fromLatin1(c.lista));
    const QString letra = caixa->text().trimmed().toUpper();
    if (letra.isEmpty()) {
        if (enter) {
            lista->setFocus();
            lista->showPopup();
        }
        return;
    }
    lista->setCurrentIndex(c.letras.indexOf(letra));
    lista->hidePopup();
    findChild<QLineEdit*>(QString::fromLatin1(c.seguinte))->setFocus();
}

bool TFFichaCadastral::EnterParaOpcao(QWidget* campo)
{
    for (const TSaltoOpcao& s : kSaltos) {
        if (campo->objectName() != QLatin1String(s.campo))
            continue;
        auto* lista = findChild<QComboBox*>(QString::fromLatin1(s.lista));
        // A choice already made is kept.
        if (lista->currentIndex() < 0)
            lista->setCurrentIndex(s.item);
        lista->setFocus();
        return true;
    }
    return false;
}

// Keys of the fields before the form's own: the letter boxes, the two lists
// that take no typing, Shift+Tab from the fields and lists of the jumps, and
// Tab from a filled home state.
bool TFFichaCadastral::TeclaDosCampos(QWidget* foco, QKeyEvent* e)
{
    if (!foco)
        return false;
    if (foco == EdTipoDoc || foco == EdEstadoCivil)
        return TeclaNaLetra(static_cast<QLineEdit*>(foco), e);
    for (const TCaixaLetra* c : {&CaixaDocumento(), &CaixaEstadoCivil()}) {
        if (foco->objectName() != QLatin1String(c->lista) || !qobject_cast<QComboBox*>(foco))
            continue;
        if (e->key() == Qt::Key_Tab) {
            static_cast<QComboBox*>(foco)->hidePopup();
            findChild<QLineEdit*>(QString::fromLatin1(c->seguinte))->setFocus();
            return true;
        }
        const QString t = e->text();
        if (!t.isEmpty() && t.at(0).isPrint())
            return true;
    }
    if (e->key() == Qt::Key_Backtab) {
        for (const TSaltoOpcao& s : kSaltos) {
            const char* destino = foco->objectName() == QLatin1String(s.campo)  ? s.comShift
                                  : foco->objectName() == QLatin1String(s.lista) ? s.volta
                                                                                 : nullptr;
            if (!destino || !*destino)
                continue;
            QWidget* alvo = findChild<QWidget*>(QString::fromLatin1(destino));
            MostraPaginaDe(alvo);
            alvo->setFocus();
            return true;
        }
    }
    if (e->key() == Qt::Key_Tab && foco == UFRESCLI && !UFRESCLI->text().trimmed().isEmpty()) {
        findChild<QComboBox*>(QStringLiteral("TipoResCli"))->setFocus();
        return true;
    }
    return false;
}

bool TFFichaCadastral::eventFilter(QObject* objeto, QEvent* evento)
{
    // Entering the CPF/CNPJ of a sheet being edited shows its digits alone.
    if (objeto == CGCCPFCLI && evento->type() == QEvent::FocusIn && !Operacao.Ociosa() && Operacao != TOpcao::Pesquisa)
        CGCCPFCLI->setText(FSoNumeros(CGCCPFCLI->text()));
    return TFrmChildBasico::eventFilter(objeto, evento);
}

// The CPF/CNPJ left by Enter: true keeps the focus in the field.
bool TFFichaCadastral::CpfDigitado()
{
    m_importado = false;
    const QString doc = FSoNumeros(CGCCPFCLI->text());
    if (doc.isEmpty()) {
        MsgAviso(QStringLiteral("O Campo CPF/CNPJ não pode ficar em branco !"), QStringLiteral("Atenção"));
        CGCCPFCLI->clear();
        return false;
    }
    if (doc.size() != 11 && doc.size() != 14) {
        MsgAviso(QStringLiteral("CNPJ/CPF Incompleto!"));
        return true;
    }
    // An invalid check digit only warns here; Ok decides whether it blocks.
    if (ValidaCpfCnpj(doc, doc.size() == 11 ? QStringLiteral("F") : QStringLiteral("J")))
        CGCCPFCLI->setText(ficha::FMascaraDocumento(doc));
    else
        MsgAviso(QStringLiteral("CNPJ/CPF inválido!"));
    TGravacaoFichaCadastral g(ConexaoPrincipal());
    const bool inclusao = Operacao == TOpcao::Inclusao;
    if ((inclusao || Operacao == TOpcao::Alteracao)
        && g.FOutraFichaComDocumento(doc, inclusao ? QString() : CodCliente->text().trimmed()))
        MsgAviso(QStringLiteral("Já existe uma ficha cadastral para este CPF/CNPJ"));
    if (g.FClienteExiste(CodCliente->text(), doc)
        && MsgPergunta(QStringLiteral("Deseja Importar dados do Cadastro de Clientes\nReferente a este CPF/CNPJ?"))) {
        const QVariantMap dados = g.FDadosDoCliente(doc);
        if (!dados.isEmpty()) {
            m_importado = true;
            if (inclusao)
                PPegaDadosCliente(dados);
        }
    }
    return false;
}

void TFFichaCadastral::PPegaDadosCliente(const QVariantMap& d)
{
    auto t = [&d](const char* coluna) { return d.value(QString::fromLatin1(coluna)).toString().trimmed(); };
    for (const auto& [campo, coluna] : kDadosDoCliente)
        (this->*campo)->setText(t(coluna));
    Dt_Nascimento->setText(TextoData(d.value(QStringLiteral("DATANASCIMENTOCLI"))));
    if (QLineEdit* e = CampoDaColuna(QStringLiteral("DTEXPDOCCLI")))
        e->setText(TextoData(d.value(QStringLiteral("DTEXPDOCCLI"))));
    CGCCPFCLI->setText(ficha::FMascaraDocumento(FSoNumeros(t("CGCCPFCLI"))));
    CarregaCidades(m_cidades.first());
    if (d.contains(QStringLiteral("CELULARCLI")))
        CELULARCLI->setText(t("CELULARCLI"));
}
