; 硬件实验十六 步进电机控制
; 入口 0CA0H，结束于 STEPPER_END 处的死循环。
; 作用：控制锁存器（E000H）的 D0-D3 驱动四相步进电机的 A-D 相（单四拍）。先让 A 相通电，
;       然后每 10 ms 走一步，共走 48 步（每步 7.5 度，正好一圈），最后断电。P3.5 的开关
;       拨上（高电平）时正转（A-B-C-D），拨下时反转。
; 器件：控制锁存器，步进电机，P3.5 的开关。
; 观察：运行，看实验箱窗口的转子转动（workbench-cli 的 board 命令的 motor 一行）；拨下
;       P3.5 的开关再从入口运行，电机反转。
;
; Hardware experiment 16: stepper motor control.
; Entry 0CA0H; ends in the loop at STEPPER_END.
; D0-D3 of the control latch (E000H) drive the phases A-D of a 4-phase stepper, one phase at a
; time. Phase A first holds the rotor; then a step every 10 ms, 48 steps (7.5 degrees each,
; one turn), and the phases are switched off. With the P3.5 switch up (high) the motor turns
; forward (A-B-C-D), with it down backward. Devices: the control latch, the stepper, the P3.5
; switch. To watch: run and see the rotor turn on the board; set P3.5 down and run again from
; the entry to turn it back.

        NAME    STEPPER
        PUBLIC  STEPPER_MAIN
        EXTRN   CODE (DELAY_MS)

CONTROL EQU     0E000H
STEPS   EQU     48

        CSEG    AT 2E00H
STEPPER_MAIN:
        MOV     SP,#5FH
        MOV     R2,#0           ; the phase: 0-3 for A-D
        LCALL   STEPPER_OUT
        MOV     R3,#STEPS
STEPPER_STEP:
        MOV     R7,#10
        LCALL   DELAY_MS
        MOV     A,R2
        INC     A               ; forward: the next phase
        JB      P3.5,STEPPER_TURN
        ADD     A,#2            ; backward: the one before (3 on, modulo 4)
STEPPER_TURN:
        ANL     A,#03H
        MOV     R2,A
        LCALL   STEPPER_OUT
        DJNZ    R3,STEPPER_STEP
        CLR     A
        MOVX    @DPTR,A         ; every phase off
STEPPER_END:
        SJMP    STEPPER_END

; STEPPER_OUT: energises phase R2; leaves DPTR at the control latch.
STEPPER_OUT:
        MOV     A,R2
        MOV     DPTR,#STEPPER_PHASES
        MOVC    A,@A+DPTR
        MOV     DPTR,#CONTROL
        MOVX    @DPTR,A
        RET

STEPPER_PHASES:
        DB      01H, 02H, 04H, 08H

        END
