#include "registers/products/nfse/FCadAtividadeNFSe.h"
#include "registers/products/nfse/ConsultasAtividadeNFSe.h"

#include "core/db/DataSetModel.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TFCadAtividadeNFSe::TFCadAtividadeNFSe(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FCadAtividadeNFSe"));
    setWindowTitle(QStringLiteral("Cadastro de Atividade de NFS-e"));
    auto* layout = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Descrição:"), this));
    PesquisaDescricao = new QLineEdit(this);
    PesquisaDescricao->setObjectName(QStringLiteral("PesquisaDescricao"));
    connect(PesquisaDescricao, &QLineEdit::textEdited, PesquisaDescricao, [this](const QString& t) {
        if (t != t.toUpper())
            PesquisaDescricao->setText(t.toUpper());
    });
    topo->addWidget(PesquisaDescricao, 1);
    BtPesquisar = new QPushButton(QStringLiteral("&Pesquisar"), this);
    BtPesquisar->setObjectName(QStringLiteral("BtPesquisar"));
    BtPesquisar->setAutoDefault(false);
    topo->addWidget(BtPesquisar);
    layout->addLayout(topo);
    DBGAtividadeNFSe = new TGradeDados(this);
    DBGAtividadeNFSe->setObjectName(QStringLiteral("DBGAtividadeNFSe"));
    layout->addWidget(DBGAtividadeNFSe, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch(1);
    BtOk = new QPushButton(QStringLiteral("&Ok"), this);
    BtOk->setObjectName(QStringLiteral("BtOk"));
    BtCancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    BtCancelar->setObjectName(QStringLiteral("BtCancelar"));
    for (QPushButton* b : {BtOk, BtCancelar}) {
        b->setAutoDefault(false);
        baixo->addWidget(b);
    }
    layout->addLayout(baixo);

    m_lista = new TQuery(this);
    m_lista->setObjectName(QStringLiteral("sdsListaServicosNFSe"));
    m_lista->SetConnection(ConexaoPrincipal());
    TConsultasAtividadeNFSe::AbreLista(*m_lista);
    DBGAtividadeNFSe->DefineDataSet(m_lista);
    const QList<std::pair<const char*, const char*>> titulos = {
        {"CODIGOATIVIDADE", "Cód. Atividade"}, {"DESCRICAOATIVIDADE", "Descrição"}, {"ALIQUOTAISS", "Alíquota ISS"},
        {"CODIGOLISTASERVICO", "Cód. Serviço"}, {"DESCRICAOLISTASERVICO", "Descrição Serviço"}};
    QVector<TDataSetModel::Coluna> colunas;
    for (const auto& [campo, titulo] : titulos)
        colunas << TDataSetModel::Coluna{QString::fromLatin1(campo), QString::fromUtf8(titulo)};
    DBGAtividadeNFSe->Modelo()->SetColunas(colunas);

    connect(BtPesquisar, &QPushButton::clicked, this, [this] { Pesquisa(); });
    connect(BtOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(BtCancelar, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGAtividadeNFSe, &TGradeDados::Escolhido, this, &QDialog::accept);
}

void TFCadAtividadeNFSe::Pesquisa()
{
    const QString texto = PesquisaDescricao->text().trimmed().toUpper();
    if (texto.isEmpty() || m_lista->IsEmpty())
        return;
    for (m_lista->First(); !m_lista->Eof(); m_lista->Next())
        if (m_lista->FieldByName(QStringLiteral("DESCRICAOATIVIDADE")).AsString().toUpper().startsWith(texto)) {
            DBGAtividadeNFSe->setFocus();
            return;
        }
    m_lista->First();
}

bool TFCadAtividadeNFSe::Selecionar(QString& atividade, QString& servico)
{
    // The row is read when the dialog is accepted, before it closes.
    bool escolheu = false;
    QString a, s;
    connect(this, &QDialog::accepted, this, [&] {
        if (m_lista->Active() && !m_lista->IsEmpty()) {
            escolheu = true;
            a = m_lista->FieldByName(QStringLiteral("CODIGOATIVIDADE")).AsString().trimmed();
            s = m_lista->FieldByName(QStringLiteral("CODIGOLISTASERVICO")).AsString().trimmed();
        }
    });
    ExecutaModal();
    if (escolheu) {
        atividade = a;
        servico = s;
    }
    return escolheu;
}
