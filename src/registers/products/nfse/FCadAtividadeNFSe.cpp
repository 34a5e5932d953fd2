/*
 * Builds a modal picker over the NFS-e activity list: a description search row, a grid bound to a
 * query that TConsultasAtividadeNFSe::AbreLista opens, and Ok/Cancel buttons. The grid and the
 * query share one current row, so the row the user highlights or the search lands on is the row
 * Selecionar reads. Pesquisa only moves that current row and never runs the query again. Ok or a
 * choice made in the grid accepts the dialog, and Selecionar copies the activity and service codes
 * at that moment.
 */
#include "registers/products/nfse/FCadAtividadeNFSe.h"
#include "registers/products/nfse/ConsultasAtividadeNFSe.h"
#include "registers/products/ParteDeclarada.h"

#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/ui/AtribuiDeclarados.h"
#include "core/ui/Componentes.h"
#include "core/ui/DeclaraPagina.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace atividadenfse {

// The description searched, the grid of activities (row 1) and the buttons.
const TItemPagina kPesquisaAtividade[] = {
    {TDefCampo(QStringLiteral("Descrição:"), QStringLiteral("PesquisaDescricao")).Maiusculas(), {0, 0}},
    {TDefBotao(QStringLiteral("&Pesquisar"), QStringLiteral("BtPesquisar")), {0, 2}},
};
// Ok and Cancel sit in columns 1 and 2 of the part placed under the grid.
const TItemPagina kBotoesAtividade[] = {
    {TDefBotao(QStringLiteral("&Ok"), QStringLiteral("BtOk")), {0, 1}},
    {TDefBotao(QStringLiteral("&Cancelar"), QStringLiteral("BtCancelar")), {0, 2}},
};
// Field and title pairs in grid column order. Field names are plain ASCII and read as Latin-1,
// while titles carry accents and are read as UTF-8.
const std::pair<const char*, const char*> kColunasAtividade[] = {
    {"CODIGOATIVIDADE", "Cód. Atividade"}, {"DESCRICAOATIVIDADE", "Descrição"}, {"ALIQUOTAISS", "Alíquota ISS"},
    {"CODIGOLISTASERVICO", "Cód. Serviço"}, {"DESCRICAOLISTASERVICO", "Descrição Serviço"}};

} // namespace atividadenfse

TFCadAtividadeNFSe::TFCadAtividadeNFSe(QWidget* pai) : TFrmBasico(pai)
{
    using namespace atividadenfse;
    setObjectName(QStringLiteral("FCadAtividadeNFSe"));
    setWindowTitle(QStringLiteral("Cadastro de Atividade de NFS-e"));
    TDeclaraPagina p(this);
    // Row 1 holds the grid, so the grid takes the spare height, and column 1 takes the spare
    // width.
    p.grade->setColumnStretch(1, 1);
    p.grade->setRowStretch(1, 1);
    ATRIBUI_DECLARADOS(p.Declara(kPesquisaAtividade), PesquisaDescricao, BtPesquisar);
    DBGAtividadeNFSe = new TGradeDados(this);
    DBGAtividadeNFSe->setObjectName(QStringLiteral("DBGAtividadeNFSe"));
    // The grid spans row 1 across all three columns, under the search field and its button.
    p.Em(DBGAtividadeNFSe, {1, 0, 1, 3});
    ATRIBUI_DECLARADOS(FParteEm(p, {2, 0, 1, 3}, 0).Declara(kBotoesAtividade), BtOk, BtCancelar);

    m_lista = new TQuery(this);
    m_lista->setObjectName(QStringLiteral("sdsListaServicosNFSe"));
    m_lista->SetConnection(ConexaoPrincipal());
    // The list is opened once, here, and is shared by the grid, Pesquisa and Selecionar.
    TConsultasAtividadeNFSe::AbreLista(*m_lista);
    DBGAtividadeNFSe->DefineDataSet(m_lista);
    QVector<TDataSetModel::Coluna> colunas;
    for (const auto& [campo, titulo] : kColunasAtividade)
        colunas << TDataSetModel::Coluna{QString::fromLatin1(campo), QString::fromUtf8(titulo)};
    DBGAtividadeNFSe->Modelo()->SetColunas(colunas);

    connect(BtPesquisar, &QPushButton::clicked, this, [this] { Pesquisa(); });
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // A choice made in the grid accepts like Ok, so the chosen row is the one read in Selecionar.
    connect(DBGAtividadeNFSe, &TGradeDados::Escolhido, this, &QDialog::accept);
}

void TFCadAtividadeNFSe::Pesquisa()
{
    // Both sides are upper-cased, so the match ignores case and is a prefix test. For example, "
    // lim" becomes "LIM" and matches "LIMPEZA URBANA".
    const QString texto = PesquisaDescricao->text().trimmed().toUpper();
    // An empty search or an empty list leaves the current row where it was.
    if (texto.isEmpty() || m_lista->IsEmpty())
        return;
    // The scan moves the query itself. On the first match it stops there, so that row stays
    // current in the grid.
    for (m_lista->First(); !m_lista->Eof(); m_lista->Next())
        if (m_lista->FieldByName(QStringLiteral("DESCRICAOATIVIDADE")).AsString().toUpper().startsWith(texto)) {
            DBGAtividadeNFSe->setFocus();
            return;
        }
    // With no match, the current row returns to the first row rather than being left past the end.
    m_lista->First();
}

bool TFCadAtividadeNFSe::Selecionar(QString& atividade, QString& servico)
{
    // The row is read when the dialog is accepted, before it closes.
    bool escolheu = false;
    QString a, s;
    connect(this, &QDialog::accepted, this, [&] {
        // An inactive or empty list leaves escolheu false, even when the dialog was accepted.
        if (m_lista->Active() && !m_lista->IsEmpty()) {
            escolheu = true;
            // Codes are trimmed, so padding from the database does not reach the caller.
            a = m_lista->FieldByName(QStringLiteral("CODIGOATIVIDADE")).AsString().trimmed();
            s = m_lista->FieldByName(QStringLiteral("CODIGOLISTASERVICO")).AsString().trimmed();
        }
    });
    // Blocks until the dialog closes. The lambda above has run by then if the dialog was accepted.
    ExecutaModal();
    // The caller's strings are written only on a real choice. Cancel or an empty list leaves them
    // untouched.
    if (escolheu) {
        atividade = a;
        servico = s;
    }
    return escolheu;
}
