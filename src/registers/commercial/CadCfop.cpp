/*
 * Builds the CFOP register screen on the standard register base. The key, description and DAPI
 * code are declared fields, and the entry/exit direction and the origin are radio groups whose
 * button ids are the stored codes (0, 1, …). A receivables checkbox is shown only when
 * FGeraReceberPorCfop says the CFOP decides receivables. The constructor reads that setting before
 * calling Configura, because the grid columns, listing width and header depend on it.
 * MostraRegistro turns stored codes into radio choices through Codigo, PGravaCampos writes the
 * choices back as integers, and the grid delegates and the listing turn codes back into words.
 */
#include "registers/commercial/CadCfop.h"
#include "registers/commercial/ConsultasCfop.h"

#include "core/GravadorRegistro.h"

#include "core/Excecoes.h"
#include "core/db/DataSet.h"
#include "core/db/DataSetModel.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <functional>

// Set at the end of the constructor; being a QPointer, it reads null once the screen is destroyed.
QPointer<TFCdCFOP> FCdCFOP;

namespace {
// Radio labels with their keyboard accelerator; the index of each label is the code stored for it,
// and FLinhaListaCfop cuts the word out of these same strings.
const char* const kEntradaSaida[] = {"&0 - Entrada", "&1 - Saida"};
const char* const kProcedencia[] = {"&A - Estadual", "&B - Interestadual", "&C - Exterior"};

// A stored code as a number, or -1 for null or non-numeric text. Blanks are trimmed first, so " 1"
// gives 1 and "x" gives -1; -1 matches no radio button and no listing word.
int Codigo(const QVariant& valor)
{
    if (valor.isNull())
        return -1;
    bool ok = false;
    const int n = valor.toString().trimmed().toInt(&ok);
    return ok ? n : -1;
}

// Shows a coded column as its word.
class TDelegadoPalavra : public QStyledItemDelegate
{
public:
    // Takes a plain function pointer (FTextoEntradaSaida or FTextoProcedencia) that maps the raw
    // cell value to the word shown.
    TDelegadoPalavra(QObject* pai, QString (*texto)(const QVariant&)) : QStyledItemDelegate(pai), m_texto(texto) {}
    QString displayText(const QVariant& valor, const QLocale&) const override { return m_texto(valor); }
    // Forces left, vertically centred text whatever alignment the model reports for the numeric
    // code column.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override
    {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->displayAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    }

private:
    QString (*m_texto)(const QVariant&);
};

// Trimmed, cut or padded with blanks to the width.
QString Pedaco(const QString& texto, int largura) { return texto.trimmed().left(largura).leftJustified(largura); }

// QButtonGroup::checkedId gives -1 when no button in the group is checked.
int Escolhido(const QButtonGroup* grupo) { return grupo->checkedId(); }
// An exclusive group won't let its checked button be unchecked, so exclusivity is turned off while
// the states are set. This lets item -1, or a code with no button, clear every choice.
void Escolhe(QButtonGroup* grupo, int item)
{
    grupo->setExclusive(false);
    for (QAbstractButton* b : grupo->buttons())
        b->setChecked(grupo->id(b) == item);
    grupo->setExclusive(true);
}
// One line of the listing: CFOP, description, DAPI code, direction and
// origin in their widths, and the receivables flag when kept per CFOP.
QString FLinhaListaCfop(const std::function<QVariant(const char*)>& campo, bool geraReceber)
{
    // A code outside 0..1 or 0..2 (including -1 for null) leaves the word empty, so the column is
    // printed as blanks.
    const int es = Codigo(campo("ENTRADASAIDA"));
    const int pr = Codigo(campo("PROCEDENCIA"));
    // mid(4, …) starts at the blank after the dash: "&0 - Entrada" gives " Entrada" and "&B -
    // Interestadual" gives " Interestadual". Pedaco then trims the blank and pads to 8 or 14.
    const QString textoEs = es >= 0 && es < 2 ? QString::fromUtf8(kEntradaSaida[es]).mid(4, 8) : QString();
    const QString textoPr = pr >= 0 && pr < 3 ? QString::fromUtf8(kProcedencia[pr]).mid(4, 14) : QString();
    // Fixed widths 4, 40, 3, 8 and 14 separated by single blanks; e.g. CFOP "510" becomes "510 ".
    // Pedaco cuts longer values, so the columns stay aligned.
    QString linha = Pedaco(campo("CFOP").toString(), 4) + QLatin1Char(' ') + Pedaco(campo("DESCRICAO").toString(), 40)
                    + QLatin1Char(' ') + Pedaco(campo("CODDAPI").toString(), 3) + QLatin1Char(' ') + Pedaco(textoEs, 8)
                    + QLatin1Char(' ') + Pedaco(textoPr, 14);
    // The flag sits six blanks after the origin; only a stored "S" prints S, and null or any other
    // value prints N.
    if (geraReceber)
        linha += QStringLiteral("      ")
                 + (campo("GERARECEBERCFOP").toString() == QLatin1String("S") ? QStringLiteral("S") : QStringLiteral("N"));
    return linha;
}

// The register's table, messages, listing and search grid; with the
// receivables per CFOP, its column too.
TConfigCadastro FConfigCfop(bool geraReceber)
{
    // LarguraLista grows from 72 to 85 when the receivables column is listed.
    TConfigCadastro c{
        .NomeTabela = QStringLiteral("CFOP"),
        .OrdemChave = QStringLiteral("CFOP"),
        .CampoBusca = QStringLiteral("CFOP"),
        .NomeIntegracao = QStringLiteral("CFOP"),
        .MsgTabelaVazia = QStringLiteral("Não existe nenhum CFOP cadastrado!"),
        .MsgChaveBranco = QStringLiteral("CFOP não pode ficar vazio!"),
        .MsgChaveInvalida = QStringLiteral("CFOP inválido!"),
        .MsgChaveNaoCadastrada = QStringLiteral("CFOP não cadastrado!"),
        .MsgChaveJaCadastrada = QStringLiteral("Já existe um CFOP com este número!"),
        .MsgConfirmaExclusao = QStringLiteral("Confirma a exclusão do registro?"),
        .MsgErroExclusao = QStringLiteral("Ocorreu um erro durante a exclusão do CFOP:"),
        .TituloLista = QStringLiteral("CADASTRO CFOP"),
        .LarguraLista = geraReceber ? 85 : 72,
        .NomeRelatorio = QStringLiteral("FCdCFOP"),
        .NomeGrade = QStringLiteral("GridLista"),
        .ColunasGrade = {QStringLiteral("CFOP"), QStringLiteral("DESCRICAO"), QStringLiteral("ENTRADASAIDA"),
                         QStringLiteral("PROCEDENCIA"), QStringLiteral("CODDAPI")},
        .TitulosGrade = {QStringLiteral("CFOP"), QStringLiteral("Descrição"), QStringLiteral("Entr./Saída"),
                         QStringLiteral("Procedência"), QStringLiteral("Cod. DAPI")},
        .LargurasGrade = {60, 229, 60, 67, 55, 75},
    };
    // Two header lines, a dash rule as wide as LarguraLista and the column titles, each ending in
    // ",000" like the other listing headers.
    c.ColunasLista = {QString(c.LarguraLista, QLatin1Char('-')) + QStringLiteral(",000"),
                      QStringLiteral("CFOP Descrição                                DAP Ent/Saí Procedência")
                          + (geraReceber ? QStringLiteral("    Gera Receber") : QString()) + QStringLiteral(",000")};
    // The receivables column is appended last, after CODDAPI, so the delegates at columns 2 and 3
    // still meet ENTRADASAIDA and PROCEDENCIA.
    if (geraReceber) {
        c.ColunasGrade << QStringLiteral("GERARECEBERCFOP");
        c.TitulosGrade << QStringLiteral("Gera Receber");
    }
    return c;
}
} // namespace

QString FTextoEntradaSaida(const QVariant& valor)
{
    // Reads through Codigo, so a text cell like " 0" also shows "Entrada"; null or unknown codes
    // show "---".
    switch (Codigo(valor)) {
    case 0: return QStringLiteral("Entrada");
    case 1: return QStringLiteral("Saída");
    default: return QStringLiteral("---");
    }
}

QString FTextoProcedencia(const QVariant& valor)
{
    switch (Codigo(valor)) {
    case 0: return QStringLiteral("Estadual");
    case 1: return QStringLiteral("Interestadual");
    case 2: return QStringLiteral("Exterior");
    default: return QStringLiteral("---");
    }
}

TFCdCFOP::TFCdCFOP(QWidget* pai) : TCadastroPadrao(pai)
{
    setObjectName(QStringLiteral("FCdCFOP"));
    setWindowTitle(QStringLiteral("Cadastro CFOP"));
    Botao("BtCancelar")->setText(QStringLiteral("Ca&ncelar"));
    Botao("BtAnterior")->setText(QStringLiteral("An&terior"));
    Botao("BtProximo")->setText(QStringLiteral("P&róximo"));
    Botao("BtVoltar")->setText(QStringLiteral("&Voltar"));

    // The CFOP is the key, at most 4 characters; NormalizaChave accepts only digits in it.
    CodCFOP = Campo(TDefCampo(QStringLiteral("CFOP"), QStringLiteral("CodCFOP"), QStringLiteral("CFOP")).Tamanho(4).Chave());
    Descricao = Campo(TDefCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"), QStringLiteral("DESCRICAO"))
                          .Tamanho(40).Obrigatorio(QStringLiteral("Informe a descrição")));
    CodDapi = Campo(TDefCampo(QStringLiteral("Cod. DAPI"), QStringLiteral("CodDapi"), QStringLiteral("CODDAPI")).Tamanho(3));
    CbReceber = new QCheckBox(QStringLiteral("Gera Contas a Receber/Pagar"), PainelCampos());
    CbReceber->setObjectName(QStringLiteral("CbReceber"));
    Coloca(nullptr, CbReceber, true);
    // Builds a titled box with one radio button per label, giving each button its label's index as
    // id. Those ids are what ItemEntradaSaida/ItemProcedencia return and what PGravaCampos stores.
    // It also hands the group back through `botoes`.
    auto grupo = [&](const char* nome, const QString& titulo, QButtonGroup*& botoes, const auto& itens, int coluna) {
        auto* caixa = new QGroupBox(titulo, PainelCampos());
        caixa->setObjectName(QString::fromLatin1(nome));
        auto* l = new QVBoxLayout(caixa);
        botoes = new QButtonGroup(caixa);
        int i = 0;
        for (const char* item : itens) {
            auto* r = new QRadioButton(QString::fromUtf8(item), caixa);
            r->setObjectName(QString::fromLatin1(nome) + QString::number(i));
            botoes->addButton(r, i++);
            l->addWidget(r);
        }
        Coloca(nullptr, caixa, coluna == 0);
        return caixa;
    };
    EntradaSaida = grupo("EntradaSaida", QStringLiteral("Entrada/Saída"), m_entradaSaida, kEntradaSaida, 0);
    Procedencia = grupo("Procedencia", QStringLiteral("Procedência"), m_procedencia, kProcedencia, 1);

    // Read before Configura, because FConfigCfop shapes the grid and listing by this value; when
    // false the checkbox stays hidden and PGravaCampos always writes "S".
    GeraReceberPorCfop = FGeraReceberPorCfop(Conexao());
    CbReceber->setVisible(GeraReceberPorCfop);

    Configura(FConfigCfop(GeraReceberPorCfop));

    // Refuses a save with no direction chosen, but only while the box is enabled; a disabled box
    // always passes.
    AdicionaCampo(EntradaSaida, QString(), false, [this] {
        if (!EntradaSaida->isEnabled() || ItemEntradaSaida() >= 0)
            return true;
        return Recusa(EntradaSaida, QStringLiteral("Selecione Entrada/Saída"), false);
    });
    AdicionaCampo(Procedencia, QString(), false, [this] {
        if (!Procedencia->isEnabled() || ItemProcedencia() >= 0)
            return true;
        return Recusa(Procedencia, QStringLiteral("Selecione Procedência"), false);
    });
    // Columns 2 and 3 follow ColunasGrade's order (CFOP, DESCRICAO, ENTRADASAIDA, PROCEDENCIA, …),
    // so their codes are shown as words.
    Prepara();
    if (Grade()) {
        Grade()->setItemDelegateForColumn(2, new TDelegadoPalavra(Grade(), &FTextoEntradaSaida));
        Grade()->setItemDelegateForColumn(3, new TDelegadoPalavra(Grade(), &FTextoProcedencia));
    }
    FCdCFOP = this;
}

int TFCdCFOP::ItemEntradaSaida() const { return Escolhido(m_entradaSaida); }
int TFCdCFOP::ItemProcedencia() const { return Escolhido(m_procedencia); }
void TFCdCFOP::DefineEntradaSaida(int item) { Escolhe(m_entradaSaida, item); }
void TFCdCFOP::DefineProcedencia(int item) { Escolhe(m_procedencia, item); }

void TFCdCFOP::HabilitaCampos(bool habilita)
{
    TCadastroPadrao::HabilitaCampos(habilita);
    // The checkbox was placed with Coloca rather than declared as a field, so it is enabled here
    // next to the base fields.
    CbReceber->setEnabled(habilita);
}

void TFCdCFOP::LimpaCampos()
{
    TCadastroPadrao::LimpaCampos();
    CbReceber->setChecked(false);
    // -1 matches no button id, so both groups end with nothing chosen.
    DefineEntradaSaida(-1);
    DefineProcedencia(-1);
}

void TFCdCFOP::MostraRegistro()
{
    // Nothing is shown for an empty table; without this return, FieldByName would be read with no
    // current row.
    if (Tabela().IsEmpty())
        return;
    TCadastroPadrao::MostraRegistro();
    TTable& t = Tabela();
    CbReceber->setChecked(t.FieldByName(QStringLiteral("GERARECEBERCFOP")).AsString() == QLatin1String("S"));
    // A stored code with no button (for example 5) leaves the group with nothing chosen.
    DefineEntradaSaida(Codigo(t.FieldByName(QStringLiteral("ENTRADASAIDA")).Value()));
    DefineProcedencia(Codigo(t.FieldByName(QStringLiteral("PROCEDENCIA")).Value()));
}

void TFCdCFOP::PGravaCampos(bool inclusao)
{
    TCadastroPadrao::PGravaCampos(inclusao);
    TTable& t = Tabela();
    // When receivables are not decided per CFOP, every CFOP is saved with "S"; otherwise the
    // checkbox decides between "S" and "N".
    const bool gera = !GeraReceberPorCfop || CbReceber->isChecked();
    t.FieldByName(QStringLiteral("GERARECEBERCFOP")).SetAsString(gera ? QStringLiteral("S") : QStringLiteral("N"));
    // -1 would be written if nothing were chosen; the group checks added in the constructor refuse
    // that while the boxes are enabled.
    t.FieldByName(QStringLiteral("ENTRADASAIDA")).SetAsInteger(ItemEntradaSaida());
    t.FieldByName(QStringLiteral("PROCEDENCIA")).SetAsInteger(ItemProcedencia());
}

// An empty key has no characters to refuse, so it passes this check.
bool TFCdCFOP::NormalizaChave(QString& chave)
{
    // Digits only, as typed: a blank inside or in front is refused.
    for (const QChar c : std::as_const(chave))
        if (!c.isDigit())
            return false;
    return true;
}

void TFCdCFOP::AntesGravar()
{
    try {
        // Any std::exception from the base save is rethrown with the CFOP inclusion message in
        // front of its text.
        TCadastroPadrao::AntesGravar();
    } catch (const std::exception& e) {
        throw Exception(QStringLiteral("Ocorreu um erro durante a inclusão do CFOP:\n") + QString::fromUtf8(e.what()));
    }
}

void TFCdCFOP::PGeraImpressao(TEscritorLista& escritor)
{
    escritor.Inicia(TituloLista, ColunasLista, LarguraLista);
    TTable& t = Tabela();
    // Walks the whole table from First, so the table's current row ends past the last record. Each
    // CFOP gives one line at column 0, and the third argument ends the line, as FimLinha does in
    // the branches' listing.
    for (t.First(); !t.Eof(); t.Next())
        escritor.Coluna(FLinhaListaCfop([&t](const char* c) { return t.FieldByName(QString::fromLatin1(c)).Value(); },
                                        GeraReceberPorCfop),
                        0, true);
    escritor.Finaliza();
}
