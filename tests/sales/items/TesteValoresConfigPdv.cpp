// The point-of-sale settings between the form and the tables: the state a
// stored text gives each kind of control and back, the values each table
// receives, and the checks run before saving.
#include "core/Senhas.h"
#include "sales/items/configpdv/TravasConfigPdv.h"
#include "sales/items/configpdv/ValoresConfigPdv.h"

#include <gtest/gtest.h>

namespace {

// Returns the catalog definition whose Coluna matches the name. When none does, it throws
// std::runtime_error carrying the name, so a misspelt column fails the test.
const TDefConfig& DefDaColuna(const char* coluna)
{
    for (const TDefConfig& d : CatalogoConfigPdv())
        if (d.Coluna == QLatin1String(coluna))
            return d;
    throw std::runtime_error(coluna);
}

// Finds the value stored for a column in one table's list of pairs; a table with no entry reads as
// an empty list. The optional achou flag tells an absent column apart from one present with a null
// QVariant, which a plain comparison cannot.
QVariant ValorDe(const TValoresConfigPdv& v, TTabelaCfg tabela, const QString& coluna, bool* achou = nullptr)
{
    for (const auto& [c, valor] : v.Valores.value(tabela))
        if (c == coluna) {
            if (achou)
                *achou = true;
            return valor;
        }
    if (achou)
        *achou = false;
    return QVariant();
}

} // namespace

TEST(ValoresConfigPdv, EstadoCarregadoEGravadoDeCadaTipo)
{
    // A radio setting with codes A and B whose default item is index 1, so B.
    TDefConfig radio;
    radio.Tipo = TTipoCfg::Radio;
    radio.Codigos = {QStringLiteral("A"), QStringLiteral("B")};
    radio.Padrao = 1;
    // Matches the stored text by its first character only and has no default item (-1).
    TDefConfig primeira = radio;
    primeira.PrimeiroCaractere = true;
    primeira.Padrao = -1;
    // The same, but it writes "X" when no item is chosen.
    TDefConfig semEscolha = primeira;
    semEscolha.SemEscolha = QStringLiteral("X");
    TDefConfig sn, um0, inteiro, fracao;
    sn.Tipo = TTipoCfg::SN;
    um0.Tipo = TTipoCfg::Um0;
    inteiro.Tipo = TTipoCfg::Inteiro;
    fracao.Tipo = TTipoCfg::Fracao;
    // Each case gives the stored text, the stored number, whether the field was empty, the state
    // expected in the control and the value written back. Traced: lower-case "s" on SN reads false
    // and writes "N". An Inteiro of 7.9 becomes 7.0 and writes 7. An empty Inteiro reads 0
    // whatever the number. A Fracao of 0.25 shows 25.0 and writes 0.25.
    struct Caso {
        const TDefConfig* def;
        QString texto;
        double numero;
        bool vazio;
        QVariant estado, gravado;
    } casos[] = {
        {&sn, QStringLiteral("S"), 0, false, true, QStringLiteral("S")},
        {&sn, QStringLiteral("s"), 0, false, false, QStringLiteral("N")},
        {&um0, QStringLiteral("1"), 1, false, true, 1},
        {&radio, QStringLiteral("B"), 0, false, 1, QStringLiteral("B")},
        {&radio, QStringLiteral("Z"), 0, false, 1, QStringLiteral("B")},      // unknown: the default item
        {&primeira, QStringLiteral("AXY"), 0, false, 0, QStringLiteral("A")}, // by the first character
        {&primeira, QStringLiteral("Z"), 0, false, -1, QVariant()},           // no item: the column keeps its value
        {&semEscolha, QStringLiteral("Z"), 0, false, -1, QStringLiteral("X")},
        {&inteiro, QStringLiteral("7.9"), 7.9, false, 7.0, 7},
        {&inteiro, QString(), 5, true, 0.0, 0},
        {&fracao, QStringLiteral("0.25"), 0.25, false, 25.0, 0.25},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto.toStdString());
        const QVariant estado = FEstadoCarregadoCfg(*c.def, c.texto, c.numero, c.vazio);
        EXPECT_EQ(estado, c.estado);
        // The written value is derived from the state, not from the text, so "Z" on the radio
        // writes the default B.
        EXPECT_EQ(FValorGravadoCfg(*c.def, estado), c.gravado);
    }
}

TEST(ValoresConfigPdv, ValoresDeCadaTabela)
{
    TEscolhasConfigPdv e;
    // Six catalog columns start with null values, and the lambda below sets every pair whose
    // column matches the given name.
    for (const char* c : {"TIPOBALANCA", "CONTACXTROCO", "NUMCOPPAD", "CAMINHOTXTECF", "TOTAISPDVCONTSER", "FOCOPDV"})
        e.Valores.append({&DefDaColuna(c), QVariant()});
    auto valor = [&e](const char* coluna, const QVariant& v) {
        for (auto& par : e.Valores)
            if (par.first->Coluna == QLatin1String(coluna))
                par.second = v;
    };
    valor("TIPOBALANCA", QStringLiteral("1"));
    valor("CONTACXTROCO", QStringLiteral("1.1.01"));
    // 250 copies is written as 100, as checked below.
    valor("NUMCOPPAD", 250);
    // A 120-character path: it is written empty while no ECF file is generated, and cut to its
    // first 100 characters when one is.
    valor("CAMINHOTXTECF", QString(120, QLatin1Char('c')));
    valor("TOTAISPDVCONTSER", QStringLiteral("S"));
    valor("FOCOPDV", QStringLiteral("1"));
    // The stored focus equals the chosen FOCOPDV here, so Reiniciar stays false; setting it to "0"
    // below makes it true.
    e.FocoGravado = QStringLiteral("1");
    e.PrecoKit = 3;
    // Users are written each followed by '/', giving "ANA/BETO/"; groups are quoted and
    // comma-joined, giving "001","007" in quotes.
    e.UsuariosAltPreco = {QStringLiteral("ANA"), QStringLiteral("BETO")};
    e.GruposEtiqueta = {QStringLiteral("001"), QStringLiteral("007")};
    // The empty SenhaTroca writes an empty SENHAPARATROCA, while the unset SenhaProposta leaves
    // SENHAPROPOSTA out of the values.
    e.SenhaTroca = QString();          // cleared
    e.SenhaProposta = std::nullopt;    // kept

    // Scale and exchanges off, no ECF file, no serial control: those keep
    // what is stored or store the "off" value.
    TValoresConfigPdv v = FValoresConfigPdv(e);
    bool achou = true;
    const TDefConfig& balanca = DefDaColuna("TIPOBALANCA");
    // With the scale off, TIPOBALANCA is left out of its table's values, and CONTACXTROCO is left
    // out likewise while exchanges are off.
    ValorDe(v, balanca.Tabela, QStringLiteral("TIPOBALANCA"), &achou);
    EXPECT_FALSE(achou);
    ValorDe(v, DefDaColuna("CONTACXTROCO").Tabela, QStringLiteral("CONTACXTROCO"), &achou);
    EXPECT_FALSE(achou);
    EXPECT_EQ(ValorDe(v, DefDaColuna("NUMCOPPAD").Tabela, QStringLiteral("NUMCOPPAD")), 100);
    EXPECT_EQ(ValorDe(v, DefDaColuna("CAMINHOTXTECF").Tabela, QStringLiteral("CAMINHOTXTECF")), QString());
    // The chosen "S" is written as "N" while serial control is off.
    EXPECT_EQ(ValorDe(v, DefDaColuna("TOTAISPDVCONTSER").Tabela, QStringLiteral("TOTAISPDVCONTSER")), QStringLiteral("N"));
    EXPECT_FALSE(v.Reiniciar);
    EXPECT_EQ(ValorDe(v, TTabelaCfg::ParaPdv, QStringLiteral("PRECOKIT")), 3);
    EXPECT_EQ(ValorDe(v, TTabelaCfg::ParaFat, QStringLiteral("USUARIOALTPRECO")), QStringLiteral("ANA/BETO/"));
    EXPECT_EQ(ValorDe(v, TTabelaCfg::ParaTlm, QStringLiteral("GRUPOETQPRODPDV")), QStringLiteral("\"001\",\"007\""));
    EXPECT_EQ(ValorDe(v, TTabelaCfg::ParaCad, QStringLiteral("SENHAPARATROCA")), QString());
    ValorDe(v, TTabelaCfg::ParaCad, QStringLiteral("SENHAPROPOSTA"), &achou);
    EXPECT_FALSE(achou);
    // CONTROLEENTREGAORC is left out while EntregaSemControle is false and is written as "N" once
    // it is set.
    ValorDe(v, TTabelaCfg::ParaTlm, QStringLiteral("CONTROLEENTREGAORC"), &achou);
    EXPECT_FALSE(achou);

    // Everything on, the focus changed and a password typed.
    e.Balanca = e.Troca = e.GeraArqECF = e.ControleSerie = e.EntregaSemControle = true;
    e.FocoGravado = QStringLiteral("0");
    // The typed password is not compared as text; the written SENHAPROPOSTA is checked with
    // FVerificaSenha against "1234".
    e.SenhaProposta = QStringLiteral("1234");
    v = FValoresConfigPdv(e);
    EXPECT_EQ(ValorDe(v, balanca.Tabela, QStringLiteral("TIPOBALANCA")), QStringLiteral("1"));
    EXPECT_EQ(ValorDe(v, DefDaColuna("CONTACXTROCO").Tabela, QStringLiteral("CONTACXTROCO")), QStringLiteral("1.1.01"));
    EXPECT_EQ(ValorDe(v, DefDaColuna("CAMINHOTXTECF").Tabela, QStringLiteral("CAMINHOTXTECF")), QString(100, QLatin1Char('c')));
    EXPECT_EQ(ValorDe(v, DefDaColuna("TOTAISPDVCONTSER").Tabela, QStringLiteral("TOTAISPDVCONTSER")), QStringLiteral("S"));
    // Reiniciar is set because the stored focus "0" differs from the chosen "1".
    EXPECT_TRUE(v.Reiniciar);
    EXPECT_EQ(ValorDe(v, TTabelaCfg::ParaTlm, QStringLiteral("CONTROLEENTREGAORC")), QStringLiteral("N"));
    EXPECT_TRUE(FVerificaSenha(QStringLiteral("1234"), ValorDe(v, TTabelaCfg::ParaCad, QStringLiteral("SENHAPROPOSTA")).toString()));
}

TEST(ValoresConfigPdv, ChecagensAntesDeGravar)
{
    // Percentages pass from 0 to 100 inclusive; 100.01 and -1 fail, with the label put at the
    // start of the message.
    EXPECT_EQ(FErroPercentualCfg(100, QStringLiteral("Lucro")), QString());
    EXPECT_EQ(FErroPercentualCfg(100.01, QStringLiteral("Lucro")), QStringLiteral("Lucro não pode ser maior que 100%."));
    EXPECT_EQ(FErroPercentualCfg(-1, QStringLiteral("Lucro")), QStringLiteral("Lucro não pode ser menor que zero."));
    // These cases accept (true, 5, 5) and (false, 0, 0) and reject (false, 0, 1).
    EXPECT_EQ(FErroAbatimentoCfg(true, 5, 5), QString());
    EXPECT_EQ(FErroAbatimentoCfg(false, 0, 0), QString());
    EXPECT_FALSE(FErroAbatimentoCfg(false, 0, 1).isEmpty());
    // An empty report path and a path to a file that does not exist give different messages.
    EXPECT_TRUE(FErroCarneCfg(QString()).contains(QStringLiteral("não pode ficar em branco")));
    EXPECT_TRUE(FErroCarneCfg(QStringLiteral("/nao/existe.rav")).contains(QStringLiteral("inválido")));

    // Twelve distinct codes, A to L, pass with no error.
    QStringList codigos;
    for (const char* c : {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L"})
        codigos << QString::fromLatin1(c);
    int posicao = -1;
    EXPECT_EQ(FErroCodificacaoCfg(codigos, &posicao), QString());
    // Index 7 now repeats the B at index 1. The reported position is 1, the earlier of the two.
    codigos[7] = QStringLiteral("B");
    EXPECT_EQ(FErroCodificacaoCfg(codigos, &posicao), QStringLiteral("Valor Inválido\rValor repetido para a codificação do desconto"));
    EXPECT_EQ(posicao, 1);
    // With index 9 blank while the repeat remains, the blank is reported at 9, so the blank check
    // wins over the repetition. Both messages start with "Valor Inválido" and a carriage return.
    codigos[9].clear();
    EXPECT_EQ(FErroCodificacaoCfg(codigos, &posicao), QStringLiteral("Valor Inválido\rValor da codificação em branco."));
    EXPECT_EQ(posicao, 9);

    // The typed password is trimmed. A blank one gives nullopt, so the stored one is kept. The
    // second argument true gives an empty text whatever was typed, which clears it.
    EXPECT_EQ(FSenhaEscolhidaCfg(QStringLiteral(" 12 "), false), QStringLiteral("12"));
    EXPECT_EQ(FSenhaEscolhidaCfg(QStringLiteral("  "), false), std::nullopt);
    EXPECT_EQ(FSenhaEscolhidaCfg(QStringLiteral("12"), true), QString());
}

TEST(ValoresConfigPdv, NomesMarcadosPelaListaGravada)
{
    // ANA appears twice to show that each occurrence in the stored list marks one more entry.
    // "ANA/" marks only the first ANA, "ANA/ANA/" marks both, a name missing from the names such
    // as SUMIDO marks nothing, and an empty list marks none.
    const QStringList nomes{QStringLiteral("ANA"), QStringLiteral("ANA"), QStringLiteral("BETO"), QStringLiteral("CAIO")};
    EXPECT_EQ(FMarcadosPelaListaCfg(nomes, QStringLiteral("ANA/CAIO/SUMIDO/")), (QList<bool>{true, false, false, true}));
    EXPECT_EQ(FMarcadosPelaListaCfg(nomes, QStringLiteral("ANA/ANA/")), (QList<bool>{true, true, false, false}));
    EXPECT_EQ(FMarcadosPelaListaCfg(nomes, QString()), (QList<bool>{false, false, false, false}));
}

TEST(TravasConfigPdv, RegrasLidasNaOrdem)
{
    TTravasConfigPdv t;
    // Both salesman choices on: the typed one goes off first, so the
    // user's own salesman stays on; without it the dependent boxes go off.
    t.Marcado = {{QStringLiteral("InfVend"), true}, {QStringLiteral("CkUsaVendedorVinculadoUsuario"), true},
                 {QStringLiteral("InfVenIn"), true}, {QStringLiteral("cbGeraLancSaidaCxa"), true},
                 {QStringLiteral("UsaBalancaCheckout"), false}, {QStringLiteral("AlteraComponentesKit"), false},
                 {QStringLiteral("ValidaComponentesKit"), true}};
    t.Valor = {{QStringLiteral("TipoBalanca"), QStringLiteral("1")}, {QStringLiteral("ClienteAtrasoPdv"), QStringLiteral("0")},
               {QStringLiteral("RgValidEstPDV"), QStringLiteral("N")}, {QStringLiteral("ExibirLucroPDV"), QStringLiteral("2")}};
    t.UsaIntegracao = true;
    // Aplica reads Marcado and Valor and writes Marcado, Habilitado, Visivel and Valor, along with
    // Limpos, the names of the controls it cleared.
    t.Aplica();
    EXPECT_FALSE(t.Marcado.value(QStringLiteral("InfVend")));
    EXPECT_TRUE(t.Marcado.value(QStringLiteral("CkUsaVendedorVinculadoUsuario")));
    EXPECT_FALSE(t.Marcado.value(QStringLiteral("InfVenIn")));
    EXPECT_FALSE(t.Habilitado.value(QStringLiteral("InfVenIn")));
    EXPECT_FALSE(t.Habilitado.value(QStringLiteral("CbValidaEstGrupo")));
    EXPECT_TRUE(t.Habilitado.value(QStringLiteral("ValidaComponentesKit")));
    EXPECT_FALSE(t.Habilitado.value(QStringLiteral("AlteraComponentesKit")));
    EXPECT_TRUE(t.Habilitado.value(QStringLiteral("btCodificar")));
    EXPECT_FALSE(t.Habilitado.value(QStringLiteral("DiasSegurancaBloqCheque")));
    // The default true makes an absent entry read as true, so this shows that Aplica wrote false
    // here. The second run writes no entry for this control at all.
    EXPECT_FALSE(t.Habilitado.value(QStringLiteral("PermiteAlterarClientePDV"), true));
    // No scale: its model is emptied and its port and set-up hidden.
    EXPECT_EQ(t.Valor.value(QStringLiteral("TipoBalanca")), QString());
    EXPECT_FALSE(t.Visivel.value(QStringLiteral("PortaBalanca"), true));
    EXPECT_FALSE(t.Visivel.value(QStringLiteral("BtnConfiguraBalanca"), true));
    // Limpos is compared in full, order included.
    EXPECT_EQ(t.Limpos, (QStringList{QStringLiteral("CaminhoCarneRave"), QStringLiteral("DiasSegurancaBloqCheque"),
                                     QStringLiteral("TipoBalanca")}));

    // A second run with the scale and both carne boxes on: the port shows, the configuration
    // button stays hidden for model "1", the carne path is enabled, and only meContaCxaDev is
    // cleared.
    TTravasConfigPdv balanca;
    balanca.Marcado = {{QStringLiteral("UsaBalancaCheckout"), true}, {QStringLiteral("ImpCarne"), true},
                       {QStringLiteral("ImpCarneRave"), true}};
    balanca.Valor = {{QStringLiteral("TipoBalanca"), QStringLiteral("1")}};
    balanca.Aplica();
    EXPECT_TRUE(balanca.Visivel.value(QStringLiteral("PortaBalanca")));
    EXPECT_FALSE(balanca.Visivel.value(QStringLiteral("BtnConfiguraBalanca"), true));
    EXPECT_TRUE(balanca.Habilitado.value(QStringLiteral("CaminhoCarneRave")));
    EXPECT_FALSE(balanca.Habilitado.contains(QStringLiteral("PermiteAlterarClientePDV")));
    EXPECT_EQ(balanca.Limpos, (QStringList{QStringLiteral("meContaCxaDev")}));
}

TEST(ValoresConfigPdv, OperacoesCaixaDosChequesEComissoes)
{
    // A null operation reads as not registered, "1" is refused, and "3 " with its trailing space
    // passes. For exchanges, "a" passes, "B" is refused and null has its own message.
    EXPECT_EQ(FErroOperacaoVendaCfg(QVariant()), QStringLiteral("Operação não cadastrada ou desativada!"));
    EXPECT_EQ(FErroOperacaoVendaCfg(QStringLiteral("1")),
              QStringLiteral("Operação inválida! A mesma deve ser relacionada a Venda/Revenda."));
    EXPECT_EQ(FErroOperacaoVendaCfg(QStringLiteral("3 ")), QString());
    EXPECT_EQ(FErroOperacaoTrocaCfg(QStringLiteral("a")), QString());
    EXPECT_EQ(FErroOperacaoTrocaCfg(QStringLiteral("B")),
              QStringLiteral("Operação inválida! A mesma deve ser do tipo \"Entrada Via Docto Próprio\"."));
    EXPECT_EQ(FErroOperacaoTrocaCfg(QVariant()), QStringLiteral("Operação de troca não cadastrada ou inválida!"));

    // The warning depends on both arguments. An empty value with false and "2" with true warn with
    // different endings, while "1" with true and "2" with false give none.
    EXPECT_TRUE(FAvisoCaixaChequesCfg(QString(), false).endsWith(QStringLiteral("mas não o à vista.")));
    EXPECT_TRUE(FAvisoCaixaChequesCfg(QStringLiteral("2"), true).endsWith(QStringLiteral("mas não o dos cheques.")));
    EXPECT_EQ(FAvisoCaixaChequesCfg(QStringLiteral("1"), true), QString());
    EXPECT_EQ(FAvisoCaixaChequesCfg(QStringLiteral("2"), false), QString());

    // Each case gives the tier checked, the three commissions and the expected message. Values
    // over 100 fail with the percentage message. Tier 1 compares commission 1 with 2, tier 2
    // compares 2 with 3, and tier 3 reports 3 below 2. All zeros pass.
    struct Caso {
        int tier;
        QList<double> comissoes;
        const char* erro;
    } casos[] = {{1, {1, 2, 3}, ""},
                 {1, {101, 200, 300}, "Comissão não pode ser maior que 100%."},
                 {1, {3, 2, 4}, "Comissão 1 não pode ser maior que comissão 2."},
                 {2, {1, 5, 4}, "Comissão 2 não pode ser maior que comissão 3."},
                 {3, {1, 5, 4}, "Comissão 3 não pode ser menor que comissão 2."},
                 {3, {0, 0, 0}, ""}};
    for (const Caso& c : casos)
        EXPECT_EQ(FErroComissaoCfg(c.tier, c.comissoes), QString::fromUtf8(c.erro)) << c.tier;
}

// A click on a setting: the boxes it turns on or off, enables or disables,
// the messages and the box left with the keyboard, in the order shown.
TEST(TravasConfigPdv, CliqueNumaCaixaEmPassos)
{
    using T = TPassoCliqueConfigPdv::TTipo;
    // The reserve conflict message, expected in three of the cases below.
    const QString reserva = QStringLiteral(
        "Você optou por utilizar reserva, o que não é permitido acontecer se o sistema estiver\rconfigurado para \"Validar "
        "campos cabeçalho\" e \"Bloquear PDV com orçamento importado\".\rNão é possível marcar estas opções simultaneamente.");
    const QString numeracao = QStringLiteral("A opção \"Mostrar último preço de venda dos produtos\" será desmarcada.\rPara "
                                             "marcá-la, o PDV deve estar configurado para numeração automática!");
    // Builders for the expected steps; fields that a kind of step does not use stay empty or
    // false.
    auto marca = [](const char* c, bool v) { return TPassoCliqueConfigPdv{T::Marca, QString::fromLatin1(c), v, {}}; };
    auto habilita = [](const char* c, bool v) { return TPassoCliqueConfigPdv{T::Habilita, QString::fromLatin1(c), v, {}}; };
    auto foca = [](const char* c) { return TPassoCliqueConfigPdv{T::Foca, QString::fromLatin1(c), false, {}}; };
    auto aviso = [](const QString& t) { return TPassoCliqueConfigPdv{T::Aviso, {}, false, t}; };
    // Each case gives the boxes already ticked, the box clicked with its new state, whether it
    // lies on the products page and has the focus, and the steps expected in order.
    struct Caso {
        QStringList marcadas;
        const char* caixa;
        bool marcado, naPaginaProdutos, comFoco;
        QList<TPassoCliqueConfigPdv> passos;
    };
    // Traced: with reserve and header validation ticked, turning PDVImportaFormaPagOrc on ticks
    // AlteraPdvImp, warns, unticks it, warns again, then unticks and focuses the clicked box. With
    // reserve alone, AlteraPdvImp is ticked and disabled, and turning the box off enables it
    // again. Reserve with header validation alone gives no step. Unticking GRNumerarPdv while
    // MostraUltimoPreco is ticked informs before unticking it.
    const Caso casos[] = {
        {{QStringLiteral("UsaReserva"), QStringLiteral("ValidaCabec")}, "PDVImportaFormaPagOrc", true, false, false,
         {marca("AlteraPdvImp", true), aviso(reserva), marca("AlteraPdvImp", false),
          aviso(QStringLiteral("Verifique a compatibilidade dos parâmetros marcados.")), marca("PDVImportaFormaPagOrc", false),
          foca("PDVImportaFormaPagOrc")}},
        {{QStringLiteral("UsaReserva")}, "PDVImportaFormaPagOrc", true, false, false,
         {marca("AlteraPdvImp", true), habilita("AlteraPdvImp", false)}},
        {{}, "PDVImportaFormaPagOrc", false, false, false, {habilita("AlteraPdvImp", true)}},
        {{QStringLiteral("ValidaCabec"), QStringLiteral("AlteraPdvImp")}, "UsaReserva", true, false, false,
         {aviso(reserva), marca("UsaReserva", false), foca("UsaReserva")}},
        {{QStringLiteral("UsaReserva"), QStringLiteral("AlteraPdvImp")}, "ValidaCabec", true, false, false,
         {aviso(reserva), marca("ValidaCabec", false)}},
        {{QStringLiteral("UsaReserva")}, "ValidaCabec", true, false, false, {}},
        {{}, "AcProRep", true, false, false, {marca("ChecaTotaisFinalPDV", true)}},
        {{QStringLiteral("MostraUltimoPreco")}, "GRNumerarPdv", false, false, false,
         {TPassoCliqueConfigPdv{T::Informacao, {}, false, numeracao}, marca("MostraUltimoPreco", false)}},
        {{QStringLiteral("GRNumerarPdv")}, "MostraUltimoPreco", true, false, false, {}},
        {{QStringLiteral("InfVenIn")}, "InfCodBarraVend", true, false, false,
         {marca("InfVenIn", false), marca("UsaVendedor2", false)}},
        {{QStringLiteral("InfCodBarraVend")}, "UsaVendedor2", true, false, false, {marca("InfCodBarraVend", false)}},
        {{}, "ImpCarne", true, false, false, {}},
    };
    for (const Caso& c : casos) {
        // Each case gets a fresh TTravasConfigPdv, seeded only with its ticked boxes, so no case
        // sees another's state.
        TTravasConfigPdv travas;
        for (const QString& m : c.marcadas)
            travas.Marcado.insert(m, true);
        const QList<TPassoCliqueConfigPdv> passos =
            travas.Clica(QString::fromLatin1(c.caixa), c.marcado, c.naPaginaProdutos, c.comFoco);
        // The size is asserted first, so the loop below never indexes past either list.
        ASSERT_EQ(passos.size(), c.passos.size()) << c.caixa;
        // A failure names the box clicked, the step index and the control of the step produced.
        for (qsizetype i = 0; i < passos.size(); ++i)
            EXPECT_TRUE(passos.at(i) == c.passos.at(i)) << c.caixa << " passo " << i << " " << passos.at(i).Controle.toStdString();
    }
}
