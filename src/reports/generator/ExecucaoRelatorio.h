#pragma once

// Uma execução de relatório do gerador: fontes de dados, valores dos
// parâmetros, bandas e a impressão em páginas de caracteres.

#include "reports/generator/BandasRelatorio.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class TDataSet;
class TPrintFast;
class TQueryBde;
class TParam;

// Os valores dos parâmetros de uma execução, pelo nome (sem distinguir caixa).
using TValoresParametros = std::vector<std::pair<QString, TExpressao>>;

// Uma linha de filtro de uma fonte (GREL_LAYOUTS_FILTROS e semelhantes).
struct TLinhaFiltro {
    int codFiltro = 0;
    int ramo = 0;
    QString tipoRelacao;
    QString campoTabela;
    int tipoFiltro = 0;
    int tipoParam1 = 0;
    QString parametro1;
    int tipoParam2 = 0;
    QString parametro2;
};

// O texto de filtro das linhas, cada nó com seus filhos num só par de
// parênteses. valorParametro dá o valor de um parâmetro pelo nome (nulo
// quando não existe).
QString FMontaTextoFiltro(const std::vector<TLinhaFiltro>& linhas,
                     const std::function<TExpression*(const QString&)>& valorParametro);

// Dá ao parâmetro da consulta o tipo e o valor de um valor da linguagem.
void PAtribuiParametro(TParam& parametro, TExpression& valor);

class TExecucaoRelatorio
{
public:
    // codLayout: o layout; funcoes: GREL_FUNCOES aberto; impressora: PFRel.
    TExecucaoRelatorio(int codLayout, TDataSet* funcoes, TPrintFast& impressora);
    ~TExecucaoRelatorio();

    // Uma execução inteira, dos valores dos parâmetros aos objetos liberados.
    // Falhas sobem com a mensagem; nada fica aberto.
    void PExecutaRelatorio(TValoresParametros valores);

    // Partes da execução (públicas para quem a monta passo a passo).
    void PCriaFontes();
    void PAplicaFiltros(TDataSet& fonte, const QString& nome);
    void PLiberaFontes();
    void PMontaBandas();
    void PLiberaBandas();
    void PImprimeRelatorio();
    TExpressao FResolveIdentificador(const QString& identificador);

    // O texto de filtro posto em cada fonte na última execução.
    const std::vector<std::pair<QString, QString>>& FiltrosAplicados() const { return m_filtrosAplicados; }

private:
    struct TFonte {
        QString nome;
        std::unique_ptr<TDataSet> dados;
    };

    TDataSet* FFonte(const QString& nome) const;
    TExpression* FValorParametro(const QString& nome) const;
    std::unique_ptr<TBanda> FCarregaBanda(TBanda* pai, const QVariantList& linha, const QList<QVariantList>& linhas);
    void PListasDeTrabalho(TBanda& principal, TBanda* cabecalho, TBanda* rodape);

    bool FFimDosDados() const;
    void PPrimeiroRegistro();
    void PAvancaRegistros();
    bool FQuebraNivel(TBanda& nivel);
    void PImprimeNiveis(const std::vector<TBanda*>& niveis);
    void PImprimeBanda(TBanda* banda, bool verificaEspaco);
    void PColocaTexto(int linha, int coluna, int altura, bool direita, const QString& texto, int largura,
                      std::vector<QString>& linhas);
    void PIniciaPagina();
    void PImprimeLinha(const QString& texto);

    int m_codLayout;
    TDataSet* m_funcoes;
    TPrintFast& m_pf;
    TContextoAvaliacao m_contexto;
    std::vector<TFonte> m_fontes;
    TValoresParametros m_valores;
    std::unique_ptr<TBanda> m_cabecalho, m_rodape;
    std::vector<std::unique_ptr<TBanda>> m_principais;
    std::vector<std::pair<QString, QString>> m_filtrosAplicados;
    int m_linhasPagina = 0, m_colunasPagina = 0;

    QStringList m_linhasImpressas;

    // Estado da página.
    int m_linha = 1;
    int m_limite = 0;
    bool m_primeiraPagina = true;
    bool m_fimDosDados = false;
    TBanda* m_principal = nullptr;
};

// Quebra um texto na largura dada (quebras de linha, palavras, aspas).
QStringList FQuebraTexto(const QString& texto, int largura);
