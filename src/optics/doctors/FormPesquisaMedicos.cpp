/*
 * Implements the modal search for doctors by typed name. FPesquisaMedico clears the last choice,
 * binds the query to the given connection and runs the dialog. Enter in the text box runs
 * Pesquisa, which fills the grid and enables Ok and Limpar when rows come back. Ok, Enter on the
 * grid or a double click runs Escolhe, which reads CODIGO from the chosen row and accepts. Limpa
 * closes the query and turns both buttons off again.
 */
#include "optics/doctors/FormPesquisaMedicos.h"

#include "core/Mensagens.h"
#include "core/db/Conexao.h"
#include "core/db/DataSet.h"
#include "core/db/Query.h"
#include "core/ui/Componentes.h"
#include "core/ui/CadastroPadrao.h"
#include "core/ui/DeclaraMembros.h"
#include "optics/doctors/ConsultasMedicos.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

using FP = TFormPesquisaMedicos;
// Each button definition is tied to the member it fills. DeclaraMembros assigns btnOk, btnLimpar
// and BtSair from this table, so the connects below must come after that call. Ok and Limpar start
// disabled until a search finds rows.
const TItemMembro<TFormPesquisaMedicos> kBotoesPesquisa[] = {
    {{TDefBotao("Ok", "btnOk").Desabilitado().ClicaComEnter()}, &FP::btnOk},
    {{TDefBotao("Limpar", "btnLimpar").Desabilitado().ClicaComEnter()}, &FP::btnLimpar},
    {{TDefBotao("Sair", "BtSair").ClicaComEnter()}, &FP::BtSair},
};

} // namespace

TFormPesquisaMedicos::TFormPesquisaMedicos(QWidget* pai) : TFrmBasico(pai)
{
    setObjectName(QStringLiteral("FormPesquisaMedicos"));
    setWindowTitle(QStringLiteral("Pesquisa Médicos"));
    // The dialog object survives closing, so the same instance can be shown again through
    // FPesquisaMedico.
    setAttribute(Qt::WA_DeleteOnClose, false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Digite parte ou todo o nome do médico a ser pesquisado"), this));
    EditPesquisa = new QLineEdit(this);
    EditPesquisa->setObjectName(QStringLiteral("EditPesquisa"));
    EditPesquisa->setMaxLength(60);
    TCadastroPadrao::ForcaMaiusculas(EditPesquisa);
    layout->addWidget(EditPesquisa);
    m_consulta = std::make_unique<TSQLQuery>();
    Grid = new TGradeDados(this);
    Grid->setObjectName(QStringLiteral("Grid"));
    layout->addWidget(Grid);
    TDeclaraPagina botoes(new QWidget(this));
    layout->addWidget(DeclaraMembros(this, botoes, kBotoesPesquisa));
    connect(btnOk, &QPushButton::clicked, this, [this] { Escolhe(); });
    connect(btnLimpar, &QPushButton::clicked, this, [this] { Limpa(); });
    connect(BtSair, &QPushButton::clicked, this, [this] { reject(); });
    connect(Grid, &QAbstractItemView::doubleClicked, this, [this] { Escolhe(); });
    resize(640, 400);
}

TFormPesquisaMedicos::~TFormPesquisaMedicos() = default;

QString TFormPesquisaMedicos::FPesquisaMedico(QObject* conexao)
{
    // The code is cleared first so that a rejected or closed dialog never returns the code chosen
    // in an earlier run.
    m_codigo.clear();
    m_conexao = conexao;
    m_consulta->SetConnection(dynamic_cast<TConexao*>(conexao));
    if (ExecutaDialogo(this) != QDialog::Accepted)
        return QString();
    return m_codigo;
}

void TFormPesquisaMedicos::Pesquisa()
{
    // Surrounding blanks are dropped before the text reaches the query, so an input of only spaces
    // searches with an empty string.
    TConsultasMedicos::FAbrePesquisa(*m_consulta, EditPesquisa->text().trimmed());
    Grid->DefineDataSet(m_consulta.get());
    if (auto* m = Grid->model()) {
        const QStringList titulos = {QStringLiteral("Código"), QStringLiteral("CRM"), QStringLiteral("Médico"),
                                     QStringLiteral("Endereco")};
        // Titles are set only for the columns the model really has; with three columns, "Endereco"
        // is skipped.
        for (int i = 0; i < titulos.size() && i < m->columnCount(); ++i)
            m->setHeaderData(i, Qt::Horizontal, titulos.at(i));
    }
    // On no rows, focus goes back to the text box and Ok and Limpar keep their current state.
    if (m_consulta->IsEmpty()) {
        MsgAviso(QStringLiteral("Nenhum registro encontrado."));
        EditPesquisa->setFocus();
        return;
    }
    Grid->selectRow(0);
    Grid->setFocus();
    btnOk->setEnabled(true);
    btnLimpar->setEnabled(true);
}

void TFormPesquisaMedicos::Escolhe()
{
    if (!m_consulta->Active() || m_consulta->IsEmpty()) {
        reject();
        return;
    }
    // The grid row index is turned into a cursor position by stepping from First. For example, row
    // 3 means three calls to Next. Without a current index, the first row is used. The loop also
    // stops at Eof, so an index past the end reads the last row reached.
    const int linha = Grid->currentIndex().isValid() ? Grid->currentIndex().row() : 0;
    m_consulta->First();
    for (int i = 0; i < linha && !m_consulta->Eof(); ++i)
        m_consulta->Next();
    m_codigo = m_consulta->FieldByName(QStringLiteral("CODIGO")).AsString();
    accept();
}

void TFormPesquisaMedicos::Limpa()
{
    EditPesquisa->clear();
    m_consulta->Close();
    btnOk->setEnabled(false);
    btnLimpar->setEnabled(false);
    EditPesquisa->setFocus();
}

// Enter only acts when the grid or the text box has the key; elsewhere it falls through to
// TFrmBasico. Escape always closes without a choice.
bool TFormPesquisaMedicos::TrataTecla(QKeyEvent* evento)
{
    const int tecla = evento->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
        if (ControleDaTecla() == Grid) {
            Escolhe();
            return true;
        }
        if (ControleDaTecla() == EditPesquisa) {
            Pesquisa();
            return true;
        }
    }
    if (tecla == Qt::Key_Escape) {
        reject();
        return true;
    }
    return TFrmBasico::TrataTecla(evento);
}
