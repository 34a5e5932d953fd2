/*
 * Builds the "Relatório Gerencial" form, which adds a machine number, a report date, an output
 * choice and a per-fuel option to the frame's shift and attendant filters. ValidaFiltrosProprios
 * checks the machine and then the date. PCarregaDados turns every filter into a
 * TFiltroRelGerencial and stores the finished lines in m_linhas. With "Salvar em arquivo" chosen,
 * those lines are written to a text file and the method returns false. Otherwise it returns true,
 * and PImprime sends the same stored lines to the report output. Both routes end by clearing the
 * fields.
 */
#include "reports/management/station/RelGerencial.h"

#include "core/FuncoesData.h"
#include "core/ui/FuncoesDataUi.h"
#include "core/FuncoesNumero.h"
#include "core/FuncoesTexto.h"
#include "core/LoginContext.h"
#include "core/Mensagens.h"
#include "core/db/Campo.h"
#include "core/db/QueryBdeDbExpress.h"
#include "core/ui/Componentes.h"
#include "reports/management/station/RelatorioGerencial.h"

#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>


// The form uses an 80-column page. The frame's print button becomes "Ok" and its exit button
// becomes "Cancelar". The clear button is hidden, because Escape in TrataTecla does the clearing
// instead.
TFRelGerencial::TFRelGerencial(QWidget* pai) : TFrmRelatorioPosto(pai, Turno | Vendedor)
{
    setObjectName(QStringLiteral("FRelGerencial"));
    setWindowTitle(QStringLiteral("Relatório Gerencial"));
    PageWidth = 80;
    Maquina = new QLineEdit(this);
    Maquina->setObjectName(QStringLiteral("Maquina"));
    // Four characters match the zero padding to four that MaquinaExit2 applies.
    Maquina->setMaxLength(4);
    DataRel = new TEditData(this);
    DataRel->setObjectName(QStringLiteral("DataIni"));
    auto* tipo = new QGroupBox(QStringLiteral("  Opções  "), this);
    tipo->setObjectName(QStringLiteral("RgTipo"));
    auto* h = new QHBoxLayout(tipo);
    RbImprimir = new QRadioButton(QStringLiteral("Imprimir"), tipo);
    RbImprimir->setObjectName(QStringLiteral("RbImprimir"));
    RbArquivo = new QRadioButton(QStringLiteral("Salvar em arquivo"), tipo);
    RbArquivo->setObjectName(QStringLiteral("RbArquivo"));
    h->addWidget(RbImprimir);
    h->addWidget(RbArquivo);
    // Printing is the default output until the file option is picked.
    RbImprimir->setChecked(true);
    CkTotComb = new QCheckBox(QStringLiteral("Totalizar por combustível"), this);
    CkTotComb->setObjectName(QStringLiteral("CkTotComb"));
    // The machine and the date follow the frame's shift and attendant, each
    // on a row of its own.
    Coloca(QStringLiteral("ECF"), Maquina);
    Coloca(QStringLiteral("Data"), DataRel);
    Coloca(QString(), tipo);
    Coloca(QString(), CkTotComb);
    setTabOrder(Maquina, DataRel);
    BtImprimir->setText(QStringLiteral("&Ok"));
    BtImprimir->setObjectName(QStringLiteral("BtOk"));
    BtSair->setText(QStringLiteral("&Cancelar"));
    BtSair->setObjectName(QStringLiteral("BtCancelar"));
    BtLimpar->hide();
}

// The base fields are cleared first. The early return covers a call made while Maquina is still
// null, so the form's own widgets are only touched once they exist.
void TFRelGerencial::PLimpaCampos()
{
    TFrmRelatorioPosto::PLimpaCampos();
    if (!Maquina)
        return;
    Maquina->clear();
    DataRel->clear();
    CkTotComb->setChecked(false);
    // Focus goes back to the machine, the first field to fill.
    Maquina->setFocus();
}

// A blank machine shows a message, keeps focus on the field and fails. Otherwise the trimmed text
// is left-padded with zeros to four characters, so "12" is stored as "0012".
bool TFRelGerencial::MaquinaExit2()
{
    if (Maquina->text().trimmed().isEmpty()) {
        MsgInformacao(QStringLiteral("O nº da máquina não pode ficar em branco!"));
        Maquina->setFocus();
        return false;
    }
    Maquina->setText(ZeroEsquerda(Maquina->text().trimmed(), 4));
    return true;
}

bool TFRelGerencial::DataRelExit2() { return ValidaDataMask(DataRel, QStringLiteral("Data inicial")); }

// Only function keys 2 and 6 are reported as handled by this form.
bool TFRelGerencial::TeclaFuncao(int numero) { return numero == 2 || numero == 6; }

// Enter on the machine or the date runs that field's check, and a failed check consumes the key so
// focus stays put. Escape with no list open clears the fields when either one has content. On
// already empty fields, Escape closes the form. All other keys go to the frame.
bool TFRelGerencial::TrataTecla(QKeyEvent* e)
{
    QWidget* w = focusWidget();
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        if ((w == Maquina && !MaquinaExit2()) || (w == DataRel && !DataRelExit2()))
            return true;
    }
    if (e->key() == Qt::Key_Escape && !FListaAberta(this)) {
        if (!Maquina->text().trimmed().isEmpty() || !DataRel->Vazia())
            PLimpaCampos();
        else
            close();
        return true;
    }
    return TFrmRelatorioPosto::TrataTecla(e);
}

// The && stops at the first failure, so only one message appears and the date is not checked while
// the machine is blank.
bool TFRelGerencial::ValidaFiltrosProprios() { return MaquinaExit2() && DataRelExit2(); }

// The filters are read straight from the widgets. Company, fuel group and rounding mode come from
// the login context. The date is passed both as a value and as the typed text.
QStringList TFRelGerencial::FMontaLinhas()
{
    TFiltroRelGerencial filtro;
    filtro.codEmpresa = LoginContext().CodEmpresa;
    filtro.maquina = Maquina->text();
    filtro.data = DataRel->DataValor();
    filtro.dataTexto = DataRel->text();
    filtro.codTurno = CodTurno->text();
    filtro.codVendedor = CodVendedor->text();
    filtro.porCombustivel = CkTotComb->isChecked();
    filtro.grupoCombustivel = LoginContext().GrupoCombustivel;
    filtro.modoArredondamento = LoginContext().TipoArredondamento;
    return FLinhasRelatorioGerencial(filtro);
}

// A cancelled dialog saves nothing. A name without a dot gets ".TXT" appended, so "gerencial"
// becomes "gerencial.TXT". An existing file is only replaced after the user confirms. A file that
// cannot be opened only raises a warning.
void TFRelGerencial::PSalvaArquivo()
{
    const QString nome =
        EscolheArquivoSalvar(QStringLiteral("Relatório Gerencial"), QString(), QStringLiteral("Arquivos texto (*.txt)"));
    if (nome.isEmpty())
        return;
    QString arquivo = nome;
    if (!arquivo.contains(QLatin1Char('.')))
        arquivo += QStringLiteral(".TXT");
    if (QFile::exists(arquivo) &&
        !MsgPergunta(QStringLiteral("O arquivo ") + arquivo + QStringLiteral(" já existe!\rDeseja substituí-lo?"), QString(), false))
        return;
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        MsgAviso(QStringLiteral("Não foi possível gravar o arquivo ") + arquivo + QStringLiteral("."));
        return;
    }
    // Text for other programs of the station: CR LF and the Latin letters in one byte.
    for (const QString& linha : m_linhas)
        f.write(linha.toLatin1() + "\r\n");
}

// The lines are built before the output choice is checked, so saving and printing use the same
// content.
bool TFRelGerencial::PCarregaDados()
{
    m_linhas = FMontaLinhas();
    if (RbArquivo->isChecked()) {
        PSalvaArquivo();
        PLimpaCampos();
        return false;
    }
    return true;
}

// The date heading uses the date as it was typed. A blank line comes first, then each stored line
// in column 0. After one page break the output is finished and the fields are cleared.
void TFRelGerencial::PImprime()
{
    Title1 = QStringLiteral("RELATORIO GERENCIAL");
    Title2 = QStringLiteral("DATA DO RELATORIO: ") + DataRel->text();
    TSaidaRelatorio& s = IniciaSaida();
    s.Coluna(QString(), 0, true);
    for (const QString& l : m_linhas)
        s.Coluna(l, 0, true);
    s.NovaPagina();
    FinalizaSaida();
    PLimpaCampos();
}
