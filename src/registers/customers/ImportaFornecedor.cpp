/*
 * Dialog that copies a supplier's record into an open customer register. Enter on the code runs
 * FCodFornecExit2: a blank code opens a supplier search, and a filled one has its name looked up.
 * Ok then reads the whole supplier row through TConsultasImportaFornecedor and writes it into the
 * TFCadClie given to the constructor, then closes with accept. Escape or Cancelar rejects without
 * touching the register.
 */
#include "registers/customers/ImportaFornecedor.h"

#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/pesquisa/Pesquisas.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraMembros.h"
#include "registers/customers/Cliente.h"
#include "registers/customers/ConsultasImportaFornecedor.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using FI = TFImportFornec;

// The supplier's code and name, labels to the left, and the buttons below.
const TItemMembro<TFImportFornec> kImportaFornecedor[] = {
    {{TDefCampo("Código :", "CodFornec").Tamanho(8), {0, 0}}, &FI::CodFornec},
    {{TDefCampo("Fornecedor :", "MostraFornec").SoLeitura(), {1, 0}}, &FI::MostraFornec},
    {{TDefBotao("O&k", "BtOk"), {2, 0}}, &FI::BtOk},
    {{TDefBotao("&Cancelar", "BtCancelar"), {2, 1}}, &FI::BtCancelar},
};

} // namespace

TFImportFornec::TFImportFornec(TFCadClie* cadastro, QWidget* pai) : TFrmBasico(pai), m_cadastro(cadastro)
{
    setObjectName(QStringLiteral("FImportFornec"));
    setWindowTitle(QStringLiteral("Importar Fornecedores"));
    TDeclaraPagina pagina(this);
    DeclaraMembros(this, pagina, kImportaFornecedor);
    // Clearing the code also clears the shown name, so a stale name never stays beside an empty
    // code.
    connect(CodFornec, &QLineEdit::textChanged, this, [this](const QString& t) {
        if (t.isEmpty())
            MostraFornec->clear();
    });
    connect(BtOk, &QPushButton::clicked, this, [this] { Ok(); });
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

bool TFImportFornec::FCodFornecExit2()
{
    QString cod = CodFornec->text().trimmed();
    if (cod.isEmpty()) {
        if (!FPesqFornece) {
            // The search result is cleared before the dialog runs, so a cancelled search cannot
            // fill in a previous supplier.
            ResultadoPesqFornece().Limpa();
            auto* p = new TFPesqFornece(this);
            ExecutaDialogo(p);
            p->deleteLater();
            if (!ResultadoPesqFornece().Vazio()) {
                CodFornec->setText(ResultadoPesqFornece().Codigo);
                MostraFornec->setText(ResultadoPesqFornece().Descricao);
                return true;
            }
        }
        // Without a chosen supplier, focus returns to the code and false is reported.
        CodFornec->setFocus();
        return false;
    }
    // The padded code is written back, so the field shows the form that was looked up.
    cod = ZeroEsquerda(cod, 6);
    CodFornec->setText(cod);
    QString nome;
    if (!Consultas().NomeFornecedor(cod, nome)) {
        MsgAviso(QStringLiteral("Fornecedor não cadastrado !"));
        CodFornec->setFocus();
        return false;
    }
    MostraFornec->setText(nome);
    return true;
}

namespace {

// The supplier's columns written in the customer's fields, in order: the
// state is checked (its cities loaded) before the city is set.
const std::pair<const char*, QLineEdit* TFCadClie::*> kColunasFornecedor[] = {
    {"CODFORNEC", &TFCadClie::CodFornec}, {"NOME", &TFCadClie::MostraFornecedor}, {"NOME", &TFCadClie::Nome},
    {"NOMEFANTASIA", &TFCadClie::NomeFantasia}, {"ENDERECO", &TFCadClie::Endereco}, {"BAIRRO", &TFCadClie::Bairro},
    {"CEP", &TFCadClie::Cep}, {"ESTADO", &TFCadClie::Estado}};
const std::pair<const char*, QLineEdit* TFCadClie::*> kContatosFornecedor[] = {
    {"FONE", &TFCadClie::Fone}, {"FAX", &TFCadClie::Fax}, {"INSCEST", &TFCadClie::InscEst},
    {"HOMEPAGE", &TFCadClie::HomePage}, {"EMAIL", &TFCadClie::EMail}};

} // namespace

void TFImportFornec::Ok()
{
    // The lookup is done again here, so Ok does not depend on the code having been checked by
    // Enter.
    const QString cod = ZeroEsquerda(CodFornec->text().trimmed(), 6);
    const QMap<QString, QString> fornecedor = Consultas().Fornecedor(cod);
    // An unknown code changes nothing on the customer's screen.
    if (CodFornec->text().trimmed().isEmpty() || fornecedor.isEmpty()) {
        MsgAviso(QStringLiteral("Fornecedor não cadastrado !"));
        CodFornec->setFocus();
        return;
    }
    TFCadClie* c = m_cadastro;
    // Columns the supplier table may not have yet read as empty.
    auto v = [&fornecedor](const char* campo) { return fornecedor.value(QString::fromLatin1(campo)); };
    // NOME fills both the shown supplier name and the customer's name.
    for (const auto& [coluna, campo] : kColunasFornecedor) {
        (c->*campo)->setText(v(coluna));
        if (campo == &TFCadClie::Estado)
            c->EstadoExit2();
    }
    c->ParCidade->SetCodigo(v("CODCIDADE"));
    // Any value but F, including an empty column, makes the customer a J person.
    c->CodTipoPes->setText(v("PESSOA_FJ") == QLatin1String("F") ? QStringLiteral("F") : QStringLiteral("J"));
    // Punctuation is stripped: "12.345/67-8" becomes "12345678".
    c->CGCCPF->setText(QString(v("CGCCPF")).remove(QLatin1Char('.')).remove(QLatin1Char('-')).remove(QLatin1Char('/')).trimmed());
    for (const auto& [coluna, campo] : kContatosFornecedor)
        (c->*campo)->setText(v(coluna));
    // Focus goes to the registration date only when that field is enabled.
    if (c->Dt_Cadastro->isEnabled())
        c->Dt_Cadastro->setFocus();
    accept();
}

// Each call makes a new query object over the main connection.
TConsultasImportaFornecedor TFImportFornec::Consultas() const
{
    return TConsultasImportaFornecedor(static_cast<TConexao*>(ConexaoPrincipal()));
}

bool TFImportFornec::TrataTecla(QKeyEvent* e)
{
    // A failed check swallows Enter so focus stays on the code; a passing one lets the base class
    // handle the key.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && ControleDaTecla() == CodFornec) {
        if (!FCodFornecExit2())
            return true;
    }
    if (e->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(e);
}
