#pragma once

// Lista de uma caixa de escolha aberta sem tomar o foco: as linhas da caixa
// aparecem logo abaixo dela, a linha atual marcada, enquanto o teclado fica
// na caixa (as setas mudam a escolha e a lista acompanha; o Enter segue o
// fluxo da tela). Um clique numa linha a escolhe. A lista fecha quando a
// caixa perde o foco, some ou é fechada por FechaListaSuspensa.
//
// Enquanto aberta, a lista tem a propriedade "listaAberta": FListaAberta do
// formulário a vê, e o Esc não fecha o formulário.

#include <functional>

class QComboBox;

// aoEscolher, quando dado, roda depois de uma linha escolhida com o clique.
void AbreListaSuspensa(QComboBox* caixa, std::function<void()> aoEscolher = {});
void FechaListaSuspensa(QComboBox* caixa);
bool ListaSuspensaAberta(const QComboBox* caixa);

// A lista própria da caixa (a que o clique na caixa ou Alt+Seta abre): ao
// fechar, aoFechar roda depois que a escolha foi aplicada, se a caixa ainda
// tem o foco e a lista não foi fechada com Enter ou Esc (um clique numa
// linha, por exemplo). Serve às caixas que seguem para o próximo campo ao
// fechar a lista.
void AoFecharListaPropria(QComboBox* caixa, std::function<void()> aoFechar);
