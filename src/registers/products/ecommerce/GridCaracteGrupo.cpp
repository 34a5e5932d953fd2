/*
 * Manages the grid of a product's characteristic values. Configura sets five visible columns plus
 * two hidden ones holding the characteristic code and the stored value code. MostraCaracteristicas
 * fills the rows from a list and adds one blank row, while ColetaCaracteristicas rebuilds the list
 * from the rows using the caller-set CodProd and CodGrupo. The pick dialog, the combo options and
 * value validation all go through Dados, and none of them run while it is null. New rows come from
 * the pick dialog, either through AcrescentaLinha or when validation lands on an empty row.
 */
#include "registers/products/ecommerce/GridCaracteGrupo.h"

#include "core/Mensagens.h"
#include "registers/products/ecommerce/CaracteGrupo.h"
#include "registers/products/ecommerce/DlgPesq.h"

#include <QTableWidget>

TGerenciadorGridCaracteGrupo::TGerenciadorGridCaracteGrupo(QTableWidget* grade) : TGerenciadorStringGrid(grade)
{
    Inicia();
}

void TGerenciadorGridCaracteGrupo::Configura()
{
    // Column 0 has no title; the remaining titles line up with cObrigatorio through cAtivo.
    Titulos = {QString(), QStringLiteral("Obrigatório"), QStringLiteral("Característica"), QStringLiteral("Valor"),
               QStringLiteral("Ativo")};
    ColunasOcultas = 2;
    PermiteExcluir = true;
    AcrescentaAoFim = true;
    DefineTipoColuna(cObrigatorio, cgdCheck);
    // Obrigatório and Característica come from the chosen characteristic, so they are not typed.
    DefineColunaEditavel(cObrigatorio, false);
    DefineColunaEditavel(cCaracteristica, false);
    DefineTipoColuna(cValor, cgdCombo);
    DefineTipoColuna(cAtivo, cgdCheck);
    // These are the widths of columns 0 to 4, in title order.
    const int larguras[] = {10, 64, 269, 287, 64};
    for (int c = 0; c < 5; ++c)
        Grade->setColumnWidth(c, larguras[c]);
}

void TGerenciadorGridCaracteGrupo::MostraCaracteristicas(TListaEComDadoCaracteGrupo& lista)
{
    LimpaGrade();
    // The grid gets one extra row, and every cell, including that trailing row, is blanked before
    // filling.
    Grade->setRowCount(lista.Count() + 1);
    for (int l = 0; l <= lista.Count(); ++l)
        for (int c = 0; c < Grade->columnCount(); ++c)
            DefineCelula(c, l, QString());
    for (int l = 0; l < lista.Count(); ++l) {
        const TEComDadoCaracteGrupo& d = lista.Items(l);
        MarcaCelula(cObrigatorio, l, d.Caracteristica.Obrigatorio);
        MarcaCelula(cAtivo, l, d.Ativo);
        DefineCelula(cCaracteristica, l, d.Caracteristica.NomeCaracte);
        DefineCelula(cValor, l, d.Descricao);
        DefineCelulaOculta(oCodCaracteGrupo, l, d.CodCaracteGrupo);
        DefineCelulaOculta(oCodDadoCaracteGrupo, l, d.CodDadoCaracteGrupo);
    }
    // The cursor starts on the first row's value.
    Grade->setCurrentCell(0, cValor);
    DescartaCopia();
}

void TGerenciadorGridCaracteGrupo::ColetaCaracteristicas(TListaEComDadoCaracteGrupo& lista)
{
    // The list is emptied and rebuilt from every row between PrimeiraLinha and UltimaLinha,
    // without skipping empty rows.
    lista.Limpa();
    for (int l = PrimeiraLinha(); l <= UltimaLinha(); ++l) {
        TEComDadoCaracteGrupo& d = lista.Adiciona();
        d.CodProd = CodProd;
        // Both CodCaracteGrupo fields are read from the same hidden cell.
        d.Caracteristica.Obrigatorio = CelulaMarcada(cObrigatorio, l);
        d.Caracteristica.NomeCaracte = Celula(cCaracteristica, l);
        d.Caracteristica.CodCaracteGrupo = CelulaOculta(oCodCaracteGrupo, l);
        d.Caracteristica.CodGrupo = CodGrupo;
        d.Descricao = Celula(cValor, l);
        d.Ativo = CelulaMarcada(cAtivo, l);
        d.CodCaracteGrupo = CelulaOculta(oCodCaracteGrupo, l);
        d.CodDadoCaracteGrupo = CelulaOculta(oCodDadoCaracteGrupo, l);
        // TemDados is true only when the row has a stored value code; rows added here have it
        // blank.
        d.TemDados = !d.CodDadoCaracteGrupo.trimmed().isEmpty();
    }
}

bool TGerenciadorGridCaracteGrupo::LinhaVazia(int l) const
{
    // A row is empty when it has no characteristic name, no value, Ativo unchecked and both hidden
    // codes blank. Obrigatório is not looked at.
    l = Lin(l);
    return Celula(cCaracteristica, l).trimmed().isEmpty() && Celula(cValor, l).trimmed().isEmpty()
           && !CelulaMarcada(cAtivo, l) && CelulaOculta(oCodCaracteGrupo, l).trimmed().isEmpty()
           && CelulaOculta(oCodDadoCaracteGrupo, l).trimmed().isEmpty();
}

QString TGerenciadorGridCaracteGrupo::SelecionaCaracteristica()
{
    QString codigo;
    // Without Dados the result is empty, which callers treat the same as a cancelled pick.
    if (!Dados)
        return codigo;
    // CodGrupo is passed to the dialog's query, and the chosen CodCaracteGrupo is written into
    // codigo.
    TFDlgPesq::Pesquisa(Dados->Conexao(), QStringLiteral("Tipo da Característica a Incluir"),
                        TDmEComCaracteGrupo::SqlCaracteristicasGrupo(), QStringLiteral("CodCaracteGrupo"), QString(),
                        CodGrupo, codigo);
    return codigo;
}

void TGerenciadorGridCaracteGrupo::IncluiCaracteristica(const QString& codigo, int l)
{
    TEComCaracteGrupo c;
    // Dados must be set here; callers reach this only after SelecionaCaracteristica, which needs
    // Dados, returned a code.
    Dados->CarregaCaracteristica(codigo, c);
    MarcaCelula(cObrigatorio, l, c.Obrigatorio);
    DefineCelula(cCaracteristica, l, c.NomeCaracte);
    DefineCelula(cValor, l, QString());
    // New rows start active with an empty value and a blank value code, so they are collected with
    // TemDados false.
    MarcaCelula(cAtivo, l, true);
    DefineCelulaOculta(oCodCaracteGrupo, l, c.CodCaracteGrupo);
    DefineCelulaOculta(oCodDadoCaracteGrupo, l, QString());
    Grade->viewport()->update();
}

void TGerenciadorGridCaracteGrupo::AcrescentaLinha()
{
    // The dialog comes first, and cancelling it adds no row.
    const QString codigo = SelecionaCaracteristica();
    if (codigo.isEmpty())
        return;
    TGerenciadorStringGrid::AcrescentaLinha();
    // The characteristic is written only if the appended last row is still empty.
    if (LinhaVazia(UltimaLinha()))
        IncluiCaracteristica(codigo, UltimaLinha());
    IrPara(cValor, UltimaLinha());
}

void TGerenciadorGridCaracteGrupo::PreencheOpcoes(int, int l, QStringList& itens)
{
    // The combo lists the allowed values of the row's characteristic, or nothing when Dados is
    // null.
    itens.clear();
    if (Dados)
        itens = Dados->ListaValores(CelulaOculta(oCodCaracteGrupo, l));
}

bool TGerenciadorGridCaracteGrupo::ValidaCelula(int c, int l)
{
    c = Col(c);
    l = Lin(l);
    // On an empty row the pick dialog is offered instead of validating. The method always returns
    // false, so the row is not accepted as it stands.
    if (LinhaVazia(l)) {
        const QString codigo = SelecionaCaracteristica();
        if (!codigo.isEmpty()) {
            IncluiCaracteristica(codigo, l);
            IrPara(cValor, l);
        }
        return false;
    }
    // A mandatory characteristic cannot be unchecked: the check is restored and the cell fails.
    if (c == cAtivo && CelulaMarcada(cObrigatorio, l) && !CelulaMarcada(cAtivo, l)) {
        MarcaCelula(cAtivo, l, true);
        Grade->viewport()->update();
        return Falha(c, l, QStringLiteral("Características obrigatórias não podem ser desativadas."));
    }
    if (c == cValor) {
        QString valor = Celula(c, l);
        // The third argument is true when the row is mandatory or active. valor is written back to
        // the cell even when a message is returned.
        const QString mensagem = Dados ? Dados->ValidaValor(CelulaOculta(oCodCaracteGrupo, l), valor,
                                                            CelulaMarcada(cObrigatorio, l) || CelulaMarcada(cAtivo, l))
                                       : QString();
        DefineCelula(c, l, valor);
        if (!mensagem.isEmpty())
            return Falha(c, l, mensagem);
    }
    return true;
}

bool TGerenciadorGridCaracteGrupo::ValidaLinha(int l)
{
    l = Lin(l);
    if (!TGerenciadorStringGrid::ValidaLinha(l))
        return false;
    const QString cod = CelulaOculta(oCodCaracteGrupo, l).trimmed();
    const QString valor = Celula(cValor, l).trimmed();
    for (int i = PrimeiraLinha(); i < l; ++i)
        if (CelulaOculta(oCodCaracteGrupo, i).trimmed() == cod && Celula(cValor, i).trimmed() == valor)
            return Falha(cValor, l,
                         QStringLiteral("A característica da linha %1 é exatamente igual à da linha %2.")
                             .arg(l + 1)
                             .arg(i + 1));
    return true;
}

QString TGerenciadorGridCaracteGrupo::DicaColuna(int coluna)
{
    if (coluna == cValor)
        return QString::fromUtf8(
            "ESPAÇO ou qualquer letra: entra em modo de edição.  ENTER: confirma e valida a seleção atual.\n"
            "TAB, quando as opções estiverem visíveis: vai para a próxima célula sem validar.");
    if (coluna == cAtivo)
        return QString::fromUtf8("ESPAÇO ou DUPLO CLIQUE para ativar/desativar\nENTER valida a linha corrente e vai para a "
                                 "próxima; se for a última linha, inclui uma nova.");
    return QString();
}
